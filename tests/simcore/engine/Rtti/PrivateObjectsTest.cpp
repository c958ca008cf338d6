#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/basekit/kvl/list.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/IFactory.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"

namespace po_test {

// A script object with one script pointer field ("Next").
class PoScript : public IGSObject {
  QE_RTTI_DECLARE_CLASS(PoScript)

 public:
  IGSObject* m_Next = nullptr;
};

}  // namespace po_test

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<po_test::PoScript>, po_test::PoScript, IGSObject::GetSTTI(), CLASS_ID_AUTO,
                           false, false, true, static_cast<EMem::TYPE>(93))

namespace {

class PoNextField final : public CRTTIFieldPtr {
 public:
  PoNextField() : CRTTIFieldPtr(nullptr) {}
  void Get(const CRTTIObject* owner, IGSObject*& out) const override {
    out = static_cast<const po_test::PoScript*>(owner)->m_Next;
  }
  void Set(CRTTIObject* owner, IGSObject* value) const override { static_cast<po_test::PoScript*>(owner)->m_Next = value; }
};

}  // namespace

void po_test::PoScript::RegisterSTTI(CRTTI* rtti) { rtti::RegisterField(rtti, new PoNextField(), "Next", "", 0); }

namespace {

using qe::test::PtrGameObject;
using qe::test::PtrHost;

// Records what it is asked to destroy; creates nothing.
class PoFactory final : public IFactory {
 public:
  IGSObject* CreateObject(const char*, IGSObject*, bool, const Replication::CreateObjectOptions*, int, bool,
                          bool) override {
    return nullptr;
  }
  IGSObject* CreateObject(const CRTTI*, IGSObject*, bool, const Replication::CreateObjectOptions*, int, bool,
                          bool) override {
    return nullptr;
  }
  IGSObject* CreateObject(const rtti::Type&, IGSObject*, bool, const Replication::CreateObjectOptions*, int, bool,
                          bool) override {
    return nullptr;
  }
  void DestroyObject(IGSObject* object) override { destroyed.push_back(object); }
  int GetObjectCount() const override { return 0; }
  IGSObject* GetFirstObject() const override { return nullptr; }
  IGSObject* FindObjectByID(CLevel*, int) const override { return nullptr; }
  void DeletePendingObjects() override {}
  IGSObject* CreateEngineObject(const CRTTI*, IGSObject*, bool) override { return nullptr; }
  std::vector<IGSObject*> destroyed;
};

IGSObject* const kPoPlaceholder = reinterpret_cast<IGSObject*>(std::uintptr_t{1});

class PrivateObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Saved = g_pIFactory;
    g_pIFactory = &m_Factory;
    m_Private.engine.MakePrivate(&m_Owner.engine);
    m_Private2.engine.MakePrivate(&m_Owner.engine);
  }
  void TearDown() override { g_pIFactory = m_Saved; }
  IFactory* m_Saved = nullptr;
  PoFactory m_Factory;
  PtrGameObject m_Owner{1}, m_Private{2}, m_Private2{3}, m_Public{4};
  PtrHost m_Host;
};

TEST_F(PrivateObjectsTest, ListsPrivateTargetsInFieldOrder) {
  m_Host.m_Script = &m_Private2.script;
  m_Host.m_Scripts.push_back(&m_Public.script);
  m_Host.m_Scripts.push_back(&m_Private.script);
  m_Host.m_Scripts.push_back(nullptr);
  kvl::list<IGSObject*> out;
  m_Host.GetPrivateObjects(&out, true, false);
  std::vector<IGSObject*> got(out.begin(), out.end());
  EXPECT_EQ(got, (std::vector<IGSObject*>{&m_Private2.script, &m_Private.script}));
}

TEST_F(PrivateObjectsTest, PrivateObjectsReferringToEachOtherAreWalkedOnce) {
  po_test::PoScript a, b;
  CGSObject aEngine(&a), bEngine(&b);
  aEngine.MakePrivate(&m_Owner.engine);
  bEngine.MakePrivate(&m_Owner.engine);
  a.m_Next = &b;
  b.m_Next = &a;
  m_Host.m_Script = &a;
  kvl::list<IGSObject*> out;
  m_Host.GetPrivateObjects(&out, true, false);
  std::vector<IGSObject*> got(out.begin(), out.end());
  // a, then a's b, then b's a (listed, not walked again: it is being walked).
  EXPECT_EQ(got, (std::vector<IGSObject*>{&a, &b, &a}));
  kvl::list<IGSObject*> flat;
  m_Host.GetPrivateObjects(&flat, false, false);
  EXPECT_EQ(flat.size(), 1u);
}

TEST_F(PrivateObjectsTest, DestroysPrivateEntriesAndClearsPlaceholders) {
  m_Host.m_Script = &m_Private2.script;
  m_Host.m_Scripts.push_back(&m_Private.script);
  m_Host.m_Scripts.push_back(&m_Public.script);
  m_Host.m_Scripts.push_back(kPoPlaceholder);
  m_Host.DestroyPrivateObjects();
  EXPECT_EQ(m_Host.m_Script, nullptr);
  ASSERT_EQ(m_Host.m_Scripts.size(), 3u);
  EXPECT_EQ(m_Host.m_Scripts[0], nullptr);
  EXPECT_EQ(m_Host.m_Scripts[1], &m_Public.script);
  EXPECT_EQ(m_Host.m_Scripts[2], nullptr);
  EXPECT_EQ(m_Factory.destroyed, (std::vector<IGSObject*>{&m_Private2.script, &m_Private.script}));
}

TEST_F(PrivateObjectsTest, PublicTargetStaysAndNoFactoryDestroysNothing) {
  m_Host.m_Script = &m_Public.script;
  m_Host.DestroyPrivateObjects();
  EXPECT_EQ(m_Host.m_Script, &m_Public.script);
  m_Host.m_Script = &m_Private.script;
  g_pIFactory = nullptr;
  m_Host.DestroyPrivateObjects();
  EXPECT_EQ(m_Host.m_Script, &m_Private.script);
  EXPECT_TRUE(m_Factory.destroyed.empty());
}

}  // namespace
