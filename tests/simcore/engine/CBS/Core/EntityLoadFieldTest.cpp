#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/IPtrResolver.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace f7_load {

// A game object with one script-pointer field, "m_Target", the name an entity field shares.
class F7LoadGameObject : public IGSObject {
  QE_RTTI_DECLARE_CLASS(f7_load::F7LoadGameObject)

 public:
  IGSObject* m_Target = reinterpret_cast<IGSObject*>(this);  // "never loaded" marker
};

class F7TargetField final : public CRTTIFieldPtr {
 public:
  F7TargetField() : CRTTIFieldPtr(nullptr) {}
  kvl::string_base<char> ToString(const CRTTIObject*) override { return {}; }
  void FromString(CRTTIObject*, const char*) const override {}
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  using CRTTIFieldPtr::Load;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  void Get(const CRTTIObject* owner, IGSObject*& out) const override {
    out = static_cast<const F7LoadGameObject*>(owner)->m_Target;
  }
  void Set(CRTTIObject* owner, IGSObject* value) const override {
    static_cast<F7LoadGameObject*>(owner)->m_Target = value;
  }
};

}  // namespace f7_load

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<f7_load::F7LoadGameObject>, f7_load::F7LoadGameObject, IGSObject,
                        CLASS_ID_AUTO, EMem::MEM_UNKNOWN)
void f7_load::F7LoadGameObject::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new F7TargetField(), "m_Target", "", 0);
}

namespace {

using cbs::CEntity;
using f7_load::F7LoadGameObject;

class F7LoadResolver final : public IPtrResolver {
 public:
  void ResolvePtr(CRTTIObject*, CRTTIField const*, long long id) override { m_Ids.push_back(id); }
  void ResolvePtrs(CRTTIObject*, CRTTIField const*, IdVector const&) override {}
  std::vector<long long> m_Ids;
};

// The stored form of a script pointer: a 32-bit id, -1 for none.
fs::vectorfile F7PointerRecord(std::int32_t id) {
  const auto u = static_cast<std::uint32_t>(id);
  return fs::vectorfile(std::vector<std::uint8_t>{static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                                  static_cast<std::uint8_t>(u >> 16),
                                                  static_cast<std::uint8_t>(u >> 24)});
}

class EntityLoadField : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Entity = CEntity::Create(7);
    m_Proxy = CoIGSObjectProxy::Create(7);
    ASSERT_TRUE(m_Entity && m_Proxy);
    m_Entity->AddComponent(m_Proxy);
    ASSERT_TRUE(m_EntityField.Initialize(kvl::string_const<char>("m_Target"), kvl::string_const<char>(""), 0));
  }
  void TearDown() override {
    if (m_Entity != nullptr) CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  void ConstructGameObject() {
    m_Proxy->SetClass(kvl::string_const<char>("f7_load::F7LoadGameObject"));
    m_Proxy->SetSpawnFlags(FSpawnContext::REPL_INITIAL_DATA);
    m_Proxy->OnConstructObject();
  }
  // Through the reflection core's entry point, as the field loader calls it.
  bool Load(const CRTTIField& field, std::uint8_t stored, fs::ifile& in) {
    return static_cast<CRTTIObject*>(m_Entity)->LoadField(&field, stored, in, m_Resolver, false);
  }

  CEntity* m_Entity = nullptr;
  CoIGSObjectProxy* m_Proxy = nullptr;
  // Never read or written here: only its name and kind matter.
  CRTTIFieldObjPtrNative<cbs::CBaseObject> m_EntityField{nullptr, 0};
  F7LoadResolver m_Resolver;
};

TEST_F(EntityLoadField, ScriptPointerLoadsIntoTheGameObjectsFieldOfThatName) {
  ConstructGameObject();
  auto* object = dynamic_cast<F7LoadGameObject*>(m_Entity->GetProxyIGSObject());
  ASSERT_NE(object, nullptr);

  fs::vectorfile none = F7PointerRecord(-1);
  EXPECT_TRUE(Load(m_EntityField, RTTI_TYPE_PTR, none));
  EXPECT_EQ(object->m_Target, nullptr);
  EXPECT_EQ(none.tell(), 4);

  fs::vectorfile some = F7PointerRecord(42);
  EXPECT_TRUE(Load(m_EntityField, RTTI_TYPE_PTR, some));
  EXPECT_EQ(m_Resolver.m_Ids, std::vector<long long>{42});
}

// Without the game object (or its field) there is nowhere to put the value: refused, nothing
// read, so the field loader skips the record.
TEST_F(EntityLoadField, ScriptPointerWithoutGameObjectIsRefusedUnread) {
  fs::vectorfile in = F7PointerRecord(42);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    EXPECT_FALSE(Load(m_EntityField, RTTI_TYPE_PTR, in));
  }
  EXPECT_EQ(in.tell(), 0);
  EXPECT_TRUE(m_Resolver.m_Ids.empty());
}

TEST_F(EntityLoadField, OtherStoredKindsAreRefusedUnread) {
  ConstructGameObject();
  struct Case {
    const char* name;
    std::uint8_t stored;
  };
  const Case kCases[] = {{"int", RTTI_TYPE_INT}, {"uint", RTTI_TYPE_UINT}, {"ptr_vector", RTTI_TYPE_PTRVECTOR}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile in = F7PointerRecord(42);
    EXPECT_FALSE(Load(m_EntityField, c.stored, in));
    EXPECT_EQ(in.tell(), 0);
  }
  fs::vectorfile empty;
  EXPECT_FALSE(static_cast<CRTTIObject*>(m_Entity)->LoadField(nullptr, RTTI_TYPE_PTR, empty, m_Resolver, false));
}

}  // namespace
