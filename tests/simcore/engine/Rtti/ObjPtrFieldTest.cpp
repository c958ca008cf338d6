#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/basekit/kvl/list.h"
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/CBS/Prefab/PrefabResolveContext.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtrAdapter.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtrContainer.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/UUIDPath.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CEntity;
using core::logger::MessageSeverity;

class ObjPtrTestElement final : public cbs::PrefabElement {
 public:
  explicit ObjPtrTestElement(unsigned pcid) : m_PcId(static_cast<cbs::pcid_t>(pcid)) {}
  cbs::pcid_t GetPcId() const override { return m_PcId; }
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*,
                                            const cbs::PrefabElement&) const override {
    return {};
  }

 private:
  cbs::pcid_t m_PcId;
};

class ObjPtrTestSystem final : public cbs::CSystemBase {
 public:
  explicit ObjPtrTestSystem(unsigned size) : CSystemBase(size) {
    cbs::GetComponentsPool().RegisterComponentSystem(*this);
  }
  ~ObjPtrTestSystem() override { cbs::GetComponentsPool().UnregisterComponentSystem(*this); }
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

// A pooled component holding one handle and a list of handles.
class ObjPtrTestComponent final : public cbs::CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override { return *s_System; }

  cbs::CPointer<cbs::CComponent> m_Target;
  kvl::vector<cbs::CPointer<cbs::CComponent>> m_Targets;
  static ObjPtrTestSystem* s_System;
};
ObjPtrTestSystem* ObjPtrTestComponent::s_System = nullptr;

std::int32_t ObjPtrMemberOffset(const ObjPtrTestComponent& c, const void* member) {
  return static_cast<std::int32_t>(
      static_cast<const char*>(member) -
      reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&c)));
}

using TargetField = CRTTIFieldObjPtrNative<cbs::CComponent>;
using TargetsField =
    CRTTIFieldVectorObjPtrNative<kvl::vector<cbs::CPointer<cbs::CComponent>>, cbs::CComponent>;

// Pooled components listed in stack entities; everything is unlisted and freed at the end.
class ObjPtrFields : public ::testing::Test {
 protected:
  ObjPtrFields() : m_System(sizeof(ObjPtrTestComponent)) {
    ObjPtrTestComponent::s_System = &m_System;
  }
  ~ObjPtrFields() override {
    for (CEntity* e : {&m_A, &m_B})
      while (e->GetComponentCount() != 0)
        e->RemoveComponent(e->GetComponentAt(e->GetComponentCount() - 1), false);
    for (ObjPtrTestComponent* c : m_Made)
      cbs::GetComponentsPool().DeallocateComponent(c->GetHandle());
    ObjPtrTestComponent::s_System = nullptr;
  }
  // A pooled component in `entity` (null: none) made from the element (null: none).
  ObjPtrTestComponent* Make(CEntity* entity, const ObjPtrTestElement* element) {
    cbs::detail::Handle handle{};
    void* slot = cbs::GetComponentsPool().AllocateComponent(0, m_System.GetSystemId(), handle);
    if (slot == nullptr) return nullptr;
    auto* c = ::new (slot) ObjPtrTestComponent();
    c->SetPoolHandle(handle);
    c->SetPrefabComponent(const_cast<ObjPtrTestElement*>(element));
    if (entity != nullptr) entity->AddComponent(c, false);
    m_Made.push_back(c);
    return c;
  }
  static rtti::ObjPtr Handle(const cbs::CBaseObject* object) {
    return rtti::ObjPtr(object->GetHandle());
  }

  ObjPtrTestSystem m_System;
  CEntity m_A;
  CEntity m_B;
  ObjPtrTestElement m_Pc3{3};
  ObjPtrTestElement m_Pc5{5};
  std::vector<ObjPtrTestComponent*> m_Made;
};

cbs::CBaseObject* ObjPtrPooledLookup(cbs::WorldIndex, unsigned long long id, void*) {
  return rtti::detail::FindPooledBaseObject(id);
}

TEST_F(ObjPtrFields, TextIsThePrefabComponentIdOfTheTarget) {
  ObjPtrTestComponent* owner = Make(&m_A, nullptr);
  ObjPtrTestComponent* five = Make(&m_A, &m_Pc5);
  ObjPtrTestComponent* plain = Make(&m_A, nullptr);
  ASSERT_TRUE(owner && five && plain);
  TargetField field(nullptr, ObjPtrMemberOffset(*owner, &owner->m_Target));
  EXPECT_EQ(field.GetType(), RTTI_TYPE_OBJPTR);

  struct Case {
    const char* name;
    rtti::ObjPtr value;
    const char* text;
  };
  const Case cases[] = {{"empty", rtti::ObjPtr(), "-1"},
                        {"with_element", Handle(five), "5"},
                        {"without_element", Handle(plain), "-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.Set(owner, c.value);
    EXPECT_STREQ(field.ToString(owner).c_str(), c.text);
  }

  field.FromString(owner, "5");
  EXPECT_EQ(owner->m_Target.GetHandle(), five->GetHandle());
  field.FromString(owner, "9");  // no component with that id
  EXPECT_TRUE(owner->m_Target.IsNull());
  EXPECT_TRUE(field.CompareStringA(owner, "5"));  // compares with the empty handle only
}

TEST_F(ObjPtrFields, TextCopyPointsAtTheMatchingComponentOfTheOtherEntity) {
  ObjPtrTestComponent* ownerA = Make(&m_A, nullptr);
  ObjPtrTestComponent* threeA = Make(&m_A, &m_Pc3);
  ObjPtrTestComponent* ownerB = Make(&m_B, nullptr);
  ObjPtrTestComponent* threeB = Make(&m_B, &m_Pc3);
  ASSERT_TRUE(ownerA && threeA && ownerB && threeB);
  TargetField field(nullptr, ObjPtrMemberOffset(*ownerA, &ownerA->m_Target));
  field.Set(ownerA, Handle(threeA));
  ASSERT_TRUE(field.Copy(ownerB, ownerA));
  EXPECT_EQ(ownerB->m_Target.GetHandle(), threeB->GetHandle());
}

TEST_F(ObjPtrFields, OwnerThatIsNoComponentAlwaysGetsTheEmptyHandle) {
  ObjPtrTestComponent* five = Make(&m_A, &m_Pc5);
  ASSERT_NE(five, nullptr);
  qe::test::PtrHost host;  // a reflected object outside the entity system
  struct HostWithHandle : qe::test::PtrHost {
    cbs::CPointer<cbs::CComponent> m_Handle;
  } holder;
  holder.m_Handle = cbs::CPointer<cbs::CComponent>(five->GetHandle());
  const auto offset =
      static_cast<std::int32_t>(reinterpret_cast<const char*>(&holder.m_Handle) -
                                reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&holder)));
  TargetField field(nullptr, offset);
  field.FromString(&holder, "5");
  EXPECT_TRUE(holder.m_Handle.IsNull());
  (void)host;
}

TEST_F(ObjPtrFields, ResolverSetsHandlesFromPooledIds) {
  ObjPtrTestComponent* owner = Make(&m_A, nullptr);
  ObjPtrTestComponent* target = Make(&m_A, nullptr);
  ASSERT_TRUE(owner && target);
  TargetField single(nullptr, ObjPtrMemberOffset(*owner, &owner->m_Target));
  TargetsField list(nullptr, ObjPtrMemberOffset(*owner, &owner->m_Targets));

  CPtrResolverDeferred resolver;
  const std::string id = std::to_string(static_cast<unsigned long long>(target->GetHandle()));
  single.FromString(owner, id.c_str(), resolver);
  // A stale id is left out of the list; the live one keeps its place.
  const std::string ids = id + ";12345;" + id + ";";
  list.FromString(owner, ids.c_str(), resolver);
  EXPECT_TRUE(owner->m_Target.IsNull());  // nothing before the resolve pass
  resolver.ResolvePtrs(0, nullptr, nullptr, &ObjPtrPooledLookup, nullptr, nullptr);
  EXPECT_EQ(owner->m_Target.GetHandle(), target->GetHandle());
  ASSERT_EQ(owner->m_Targets.size(), 2u);
  EXPECT_EQ(owner->m_Targets[0].GetHandle(), target->GetHandle());
  EXPECT_EQ(owner->m_Targets[1].GetHandle(), target->GetHandle());

  // An empty list text still resolves, to an empty list; an unknown single id to empty.
  list.FromString(owner, "", resolver);
  single.FromString(owner, "not a number", resolver);
  resolver.ResolvePtrs(0, nullptr, nullptr, &ObjPtrPooledLookup, nullptr, nullptr);
  EXPECT_TRUE(owner->m_Targets.empty());
  EXPECT_TRUE(owner->m_Target.IsNull());
}

TEST_F(ObjPtrFields, PrefabResolveTakesIdsAsPrefabComponentIds) {
  ObjPtrTestComponent* owner = Make(&m_A, nullptr);
  ObjPtrTestComponent* three = Make(&m_A, &m_Pc3);
  ObjPtrTestComponent* five = Make(&m_A, &m_Pc5);
  ASSERT_TRUE(owner && three && five);
  TargetField single(nullptr, ObjPtrMemberOffset(*owner, &owner->m_Target));
  TargetsField list(nullptr, ObjPtrMemberOffset(*owner, &owner->m_Targets));
  CPtrResolverDeferred resolver;
  single.FromString(owner, "5", resolver);
  list.FromString(owner, "3;7;5;", resolver);  // 7 names nothing and is left out
  cbs::PrefabResolveContext context(nullptr, &m_A);
  resolver.ResolvePtrs(context);
  EXPECT_EQ(owner->m_Target.GetHandle(), five->GetHandle());
  ASSERT_EQ(owner->m_Targets.size(), 2u);
  EXPECT_EQ(owner->m_Targets[0].GetHandle(), three->GetHandle());
  EXPECT_EQ(owner->m_Targets[1].GetHandle(), five->GetHandle());
  EXPECT_EQ(context.FindObjectByPcid(cbs::pcid_t{0}), &m_A);
  EXPECT_EQ(context.FindObjectByPcid(static_cast<cbs::pcid_t>(~0u)), nullptr);
}

TEST_F(ObjPtrFields, PathsSeeTheEntityAndPrefabElementOfComponents) {
  ObjPtrTestComponent* listed = Make(&m_A, &m_Pc3);
  ObjPtrTestComponent* loose = Make(nullptr, nullptr);
  ASSERT_TRUE(listed && loose);
  qe::test::PtrHost plain;
  EXPECT_EQ(UUIDPath::GetEntityFromCRTTIObject(listed), &m_A);
  EXPECT_EQ(UUIDPath::GetEntityFromCRTTIObject(loose), nullptr);
  EXPECT_EQ(UUIDPath::GetEntityFromCRTTIObject(&plain), nullptr);
  EXPECT_EQ(UUIDPath::GetEntityFromCRTTIObject(nullptr), nullptr);
  EXPECT_EQ(UUIDPath::GetPrefabElementFromCRTTIObject(static_cast<const CRTTIObject*>(listed)),
            &m_Pc3);
  EXPECT_EQ(UUIDPath::GetPrefabElementFromCRTTIObject(static_cast<CRTTIObject*>(&plain)), nullptr);
}

TEST_F(ObjPtrFields, ListTextUsesIdsAndKeepsMissesAsEmptyHandles) {
  ObjPtrTestComponent* owner = Make(&m_A, nullptr);
  ObjPtrTestComponent* three = Make(&m_A, &m_Pc3);
  ASSERT_TRUE(owner && three);
  TargetsField list(nullptr, ObjPtrMemberOffset(*owner, &owner->m_Targets));
  EXPECT_EQ(list.GetType(), RTTI_TYPE_OBJPTRVECTOR);
  list.FromString(owner, "3;-1;");
  ASSERT_EQ(owner->m_Targets.size(), 2u);
  EXPECT_EQ(owner->m_Targets[0].GetHandle(), three->GetHandle());
  EXPECT_TRUE(owner->m_Targets[1].IsNull());
  EXPECT_STREQ(list.ToString(owner).c_str(), "3;-1;");
  EXPECT_TRUE(list.CompareStringA(owner, "3;-1;"));
  EXPECT_FALSE(list.CompareStringA(owner, "3;-1"));
}

TEST(ObjPtrListText, IdsKeepAllSixtyFourBits) {
  struct Case {
    const char* text;
    std::vector<long long> ids;
  };
  const Case cases[] = {
      {"", {}},
      {"3;;-1;", {3, 0, -1}},
      {"0 5", {0, 5}},
      {"18446744073709551615;", {-1}},
      {"9223372036854775808;", {static_cast<long long>(0x8000000000000000ull)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IPtrResolver::IdVector ids;
    CRTTIFieldObjPtrContainer::ConvertFromString(c.text, ids);
    EXPECT_EQ(std::vector<long long>(ids.begin(), ids.end()), c.ids);
  }
}

struct ObjPtrCallbackLog {
  int removed = 0;
  int changed = 0;
};
ObjPtrCallbackLog* g_ObjPtrLog = nullptr;

TEST_F(ObjPtrFields, ListBufferIsCountedAndBounded) {
  ObjPtrTestComponent* owner = Make(&m_A, nullptr);
  ObjPtrTestComponent* target = Make(&m_A, nullptr);
  ASSERT_TRUE(owner && target);
  ObjPtrCallbackLog log;
  g_ObjPtrLog = &log;
  TargetsField list(
      nullptr, ObjPtrMemberOffset(*owner, &owner->m_Targets), nullptr,
      [](CRTTIObject*, const CRTTIFieldObjPtrContainer*,
         kvl::vector<cbs::CPointer<cbs::CComponent>>&,
         cbs::CPointer<cbs::CComponent>) { ++g_ObjPtrLog->removed; },
      [](CRTTIObject*, const CRTTIFieldObjPtrContainer*,
         kvl::vector<cbs::CPointer<cbs::CComponent>>&) { ++g_ObjPtrLog->changed; });
  CRTTIFieldObjPtrContainer::List two;
  two.push_back(Handle(target));
  two.push_back(rtti::ObjPtr());
  list.Set(owner, two);
  ASSERT_EQ(list.GetBufferDataSize(owner), 4 + 2 * 8);

  char buffer[32] = {};
  EXPECT_EQ(list.ToBuffer(owner, buffer, 19), 0);
  EXPECT_EQ(buffer[0], 0);
  ASSERT_EQ(list.ToBuffer(owner, buffer, 20), 20);

  log = {};
  const char empty[12] = {};  // only the 4-byte count is offered
  EXPECT_EQ(list.FromBufferBounded(owner, empty, 4), 4);
  EXPECT_TRUE(owner->m_Targets.empty());
  EXPECT_EQ(log.removed, 2);
  EXPECT_EQ(log.changed, 1);

  EXPECT_EQ(list.FromBufferBounded(owner, buffer, 20), 20);
  ASSERT_EQ(owner->m_Targets.size(), 2u);
  EXPECT_EQ(owner->m_Targets[0].GetHandle(), target->GetHandle());

  qe::test::ExpectLog expect(MessageSeverity::Error, 2);
  EXPECT_EQ(list.FromBufferBounded(owner, buffer, 19), -1);  // count says 16, 15 remain
  const char ragged[16] = {3, 0, 0, 0, 1, 2, 3, 4};
  EXPECT_EQ(list.FromBufferBounded(owner, ragged, 8), -1);  // not a whole handle
  EXPECT_EQ(owner->m_Targets.size(), 2u);
  g_ObjPtrLog = nullptr;
}

TEST_F(ObjPtrFields, SingleBufferIsTheHandle) {
  ObjPtrTestComponent* owner = Make(&m_A, nullptr);
  ObjPtrTestComponent* target = Make(&m_A, nullptr);
  ASSERT_TRUE(owner && target);
  TargetField field(nullptr, ObjPtrMemberOffset(*owner, &owner->m_Target));
  field.Set(owner, Handle(target));
  char buffer[8] = {};
  EXPECT_EQ(field.ToBuffer(owner, buffer, 7), 0);
  ASSERT_EQ(field.ToBuffer(owner, buffer, 8), 8);
  field.Set(owner, rtti::ObjPtr());
  EXPECT_EQ(field.FromBuffer(owner, buffer), 8);
  EXPECT_EQ(owner->m_Target.GetHandle(), target->GetHandle());
}

// --- game-object pointers: the 13-byte network form

class NetCountingHost : public qe::test::PtrHost {
 public:
  IGSObject* FindObjectByNetPointer(const SRttiNetPointer&) const override {
    ++m_Lookups;
    return m_Found;
  }
  mutable int m_Lookups = 0;
  IGSObject* m_Found = nullptr;
};

TEST(GameObjectPtrBuffer, EmptyFieldIsThirteenBytesOfFFAndReadsBackWithoutLookup) {
  const auto* field = static_cast<const CRTTIFieldPtr*>(qe::test::PtrHostField("Script"));
  ASSERT_NE(field, nullptr);
  NetCountingHost host;
  qe::test::PtrGameObject target(12);
  host.m_Script = &target.script;
  char out[16];
  std::memset(out, 0, sizeof(out));
  EXPECT_EQ(field->ToBuffer(&host, out, 12), 0);
  host.m_Script = nullptr;
  ASSERT_EQ(field->ToBuffer(&host, out, 16), 13);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(static_cast<unsigned char>(out[i]), 0xFF) << i;
  EXPECT_EQ(field->GetBufferDataSize(&host), 13);

  host.m_Script = &target.script;
  EXPECT_EQ(field->FromBuffer(&host, out), 13);
  EXPECT_EQ(host.m_Script, nullptr);
  EXPECT_EQ(host.m_Lookups, 0);

  out[0] = 1;  // a valid network id goes through the owner's lookup
  host.m_Found = &target.script;
  EXPECT_EQ(field->FromBuffer(&host, out), 13);
  EXPECT_EQ(host.m_Lookups, 1);
  EXPECT_EQ(host.m_Script, &target.script);
}

// --- adapters

// An owner whose sub-objects 0 and 1 are pointer hosts (1 only when `second` is set).
class AdapterOwner : public CRTTIObject {
 public:
  CRTTIObject* GetSubObject(unsigned index) override {
    if (index == 0) return &m_First;
    if (index == 1 && m_HasSecond) return &m_Second;
    return nullptr;
  }
  const CRTTIObject* GetSubObject(unsigned index) const override {
    return const_cast<AdapterOwner*>(this)->GetSubObject(index);
  }
  qe::test::PtrHost m_First;
  qe::test::PtrHost m_Second;
  bool m_HasSecond = true;
};

// Adapters as the proxy mirror gives them their flags: the destination's editor flags.
template <class Adapter>
class MatchedAdapter : public Adapter {
 public:
  explicit MatchedAdapter(const char* destinationName) : Adapter(nullptr) {
    this->m_EditFlags = qe::test::PtrHostField(destinationName)->GetEditFlags();
  }
};

TEST(ObjPtrAdapter, PointerFieldsCreateAdaptersOfTheirClass) {
  const CRTTIField* script = qe::test::PtrHostField("Script");
  const CRTTIField* scripts = qe::test::PtrHostField("Scripts");
  std::unique_ptr<CRTTIField> one(script->CreateVirtualField());
  std::unique_ptr<CRTTIField> many(scripts->CreateVirtualField());
  ASSERT_NE(dynamic_cast<CRTTIFieldObjPtrAdapter*>(one.get()), nullptr);
  ASSERT_NE(dynamic_cast<CRTTIFieldObjPtrContainerAdapter*>(many.get()), nullptr);
  EXPECT_EQ(one->GetType(), RTTI_TYPE_ENTITY_PTR);
  EXPECT_EQ(many->GetType(), RTTI_TYPE_ENTITY_PTR_VECTOR);
  EXPECT_EQ(one->GetPtrClass(), script->GetPtrClass());
}

TEST(ObjPtrAdapter, ReadsNothingWithoutDestinationsAndWritesNullForNoEntity) {
  MatchedAdapter<CRTTIFieldObjPtrAdapter> adapter("Script");
  AdapterOwner owner;
  cbs::CEntityPointer out(77);
  adapter.Get(&owner, out);
  EXPECT_EQ(out.GetId(), 77u);  // untouched

  const CRTTIField* script = qe::test::PtrHostField("Script");
  ASSERT_TRUE(adapter.AddVirtualFieldDestination(script, 0, nullptr));
  ASSERT_TRUE(adapter.AddVirtualFieldDestination(script, 1, nullptr));
  qe::test::PtrGameObject a(1), b(2);
  owner.m_First.m_Script = &a.script;
  owner.m_Second.m_Script = &b.script;
  adapter.Set(&owner, cbs::CEntityPointer());
  EXPECT_EQ(owner.m_First.m_Script, nullptr);
  EXPECT_EQ(owner.m_Second.m_Script, nullptr);
}

TEST(ObjPtrAdapter, RefusesOtherFieldKinds) {
  MatchedAdapter<CRTTIFieldObjPtrAdapter> adapter("Script");
  MatchedAdapter<CRTTIFieldObjPtrContainerAdapter> list("Scripts");
  kvl::string_base<char> errors;
  EXPECT_FALSE(adapter.AddVirtualFieldDestination(qe::test::PtrHostField("Scripts"), 0, &errors));
  EXPECT_FALSE(errors.empty());
  EXPECT_FALSE(list.AddVirtualFieldDestination(qe::test::PtrHostField("Script"), 0, nullptr));
  EXPECT_TRUE(list.AddVirtualFieldDestination(qe::test::PtrHostField("Scripts"), 0, nullptr));
  EXPECT_TRUE(adapter.ClassWriterCompare(nullptr, nullptr, list).c_str() != std::string());
}

TEST(ObjPtrAdapter, ListWritesNullForEntriesNamingNoEntity) {
  MatchedAdapter<CRTTIFieldObjPtrContainerAdapter> list("Scripts");
  ASSERT_TRUE(list.AddVirtualFieldDestination(qe::test::PtrHostField("Scripts"), 0, nullptr));
  AdapterOwner owner;
  CRTTIFieldEntityPtrContainer::List value;
  value.push_back(cbs::CEntityPointer());
  value.push_back(cbs::CEntityPointer(0x1234));
  list.Set(&owner, value);
  ASSERT_EQ(owner.m_First.m_Scripts.size(), 2u);
  EXPECT_EQ(owner.m_First.m_Scripts[0], nullptr);

  CRTTIFieldEntityPtrContainer::List out;
  list.Get(&owner, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].IsEmpty());
}

// --- entity pointers in the resolve pass

class EntityPtrOwner : public CRTTIObject {
 public:
  cbs::CEntityPointer m_Entity;
};

cbs::CEntity* g_ObjPtrEntityFound = nullptr;

TEST(EntityPtrResolve, FoundEntitySetsThePointerAndAMissKeepsTheValue) {
  EntityPtrOwner owner;
  const auto offset =
      static_cast<int>(reinterpret_cast<const char*>(&owner.m_Entity) -
                       reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&owner)));
  CRTTIFieldEntityPtrNative field(offset);
  CEntity entity;
  entity.SetGuid(0x5150'0000'0000'0001ull);
  CPtrResolverDeferred resolver;
  auto lookup = [](cbs::WorldIndex, unsigned long long, void*) { return g_ObjPtrEntityFound; };

  owner.m_Entity = cbs::CEntityPointer(99);
  g_ObjPtrEntityFound = nullptr;
  resolver.ResolvePtr(&owner, &field, 5);
  resolver.ResolvePtrs(0, nullptr, nullptr, nullptr, lookup, nullptr);
  EXPECT_EQ(owner.m_Entity.GetId(), 99u);

  g_ObjPtrEntityFound = &entity;
  resolver.ResolvePtr(&owner, &field, 5);
  resolver.ResolvePtrs(0, nullptr, nullptr, nullptr, lookup, nullptr);
  EXPECT_EQ(owner.m_Entity.GetId(), 0x5150'0000'0000'0001ull);
  g_ObjPtrEntityFound = nullptr;
}

// --- resolve overloads over game-object lists

TEST(ResolverOverloads, ScriptIdsAreFoundInTheGivenList) {
  qe::test::PtrGameObject a(4), b(8);
  qe::test::PtrHost host;
  const auto* field = static_cast<const CRTTIFieldPtr*>(qe::test::PtrHostField("Script"));
  CPtrResolverDeferred resolver;

  kvl::list<IGSObject*> scripts;
  scripts.push_back(&a.script);
  scripts.push_back(&b.script);
  resolver.ResolvePtr(&host, field, 8);
  resolver.ResolvePtrs(scripts, 0);
  EXPECT_EQ(host.m_Script, &b.script);

  CObjectsArray engines;
  engines.push_back(&a.engine);
  resolver.ResolvePtr(&host, field, 4);
  resolver.ResolvePtrs(engines, 0);
  EXPECT_EQ(host.m_Script, &a.script);

  kvl::list<CGSObject*> engineList;
  engineList.push_back(&b.engine);
  resolver.ResolvePtr(&host, field, 4);  // not in this list
  resolver.ResolvePtrs(engineList, 0);
  EXPECT_EQ(host.m_Script, nullptr);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);
}

TEST(ResolverOverloads, FirstObjectOfAnIdWinsAndEmptyEntriesAreSkipped) {
  qe::test::PtrGameObject first(4), second(4), other(9);
  qe::test::PtrHost host;
  const auto* field = static_cast<const CRTTIFieldPtr*>(qe::test::PtrHostField("Script"));
  CPtrResolverDeferred resolver;

  kvl::list<IGSObject*> scripts;
  scripts.push_back(nullptr);
  scripts.push_back(&first.script);
  scripts.push_back(&second.script);
  scripts.push_back(&other.script);
  resolver.ResolvePtr(&host, field, 4);
  resolver.ResolvePtrs(scripts, 0);
  EXPECT_EQ(host.m_Script, &first.script);
  // A second resolve over the same list finds later ids too.
  resolver.ResolvePtr(&host, field, 9);
  resolver.ResolvePtrs(scripts, 0);
  EXPECT_EQ(host.m_Script, &other.script);
}

}  // namespace
