// The entity leaves out the hierarchy, create, flags-notice and storage-record walks when no
// listed object takes part in them. These tests list objects with overriding handlers beside
// default ones, through every way into the lists, and check that the handlers still run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace {

using cbs::CEntity;
namespace EActivityState = cbs::EActivityState;
namespace FEntity = cbs::FEntity;

class WsSystem final : public cbs::CSystemBase {
 public:
  WsSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

WsSystem& GetWsSystem() {
  static WsSystem* s_System = new WsSystem();
  return *s_System;
}

using WsLog = std::vector<std::string>;

// Every handler at its default.
class WsPlain : public cbs::CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override { return GetWsSystem(); }
};

// Overrides only the hooks the entity may leave out.
class WsHooked : public cbs::CComponent {
 public:
  WsHooked(std::string name, WsLog& log) : m_Name(std::move(name)), m_Log(log) {}
  cbs::CSystemBase& GetSystem() const override { return GetWsSystem(); }
  void OnResolveHierarchy(cbs::contracts::ApiComponentOnResolveHierarchy = {}) override { Log("Resolve"); }
  void OnCreate(cbs::contracts::ApiComponentOnCreate = {}) override { Log("Create"); }
  void OnEntityFlagsChanged(const FEntity::TYPE& old, const FEntity::TYPE& now) override {
    if ((old ^ now) & FEntity::LOGIC) Log((now & FEntity::LOGIC) ? "LogicOn" : "LogicOff");
  }

 private:
  void Log(const char* hook) { m_Log.push_back(m_Name + ":" + hook); }
  std::string m_Name;
  WsLog& m_Log;
};

// Entities made in world 7; objects listed here live outside the pool and outlive the entity.
class EntityWalkSkip : public ::testing::Test {
 protected:
  void TearDown() override { cbs::GetComponentsPool().ReleaseDestroyedObjects(); }
  static void Release(CEntity* entity) { CEntity::GetSystemInstance().Release(entity->GetHandle()); }
};

TEST_F(EntityWalkSkip, OverridingObjectsGetTheirHooksWhicheverWayTheyWereListed) {
  struct Case {
    const char* name;
    int way;  // 0 AddComponent, 1 SwapComponent over a plain one, 2 AddElement
  };
  constexpr Case kCases[] = {{"added", 0}, {"swapped_in", 1}, {"element", 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    WsLog log;
    WsPlain plain;
    WsPlain replaced;
    WsHooked hooked("h", log);
    CEntity* e = CEntity::Create(7);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->AddComponent(&plain, false));
    if (c.way == 0) {
      ASSERT_TRUE(e->AddComponent(&hooked, false));
    }
    if (c.way == 1) {
      ASSERT_TRUE(e->AddComponent(&replaced, false));
      ASSERT_TRUE(e->SwapComponent(&hooked, 1));
    }
    if (c.way == 2) {
      ASSERT_TRUE(e->AddElement(&hooked));
    }
    e->Initialize(true);
    EXPECT_EQ(e->GetActivityState(), EActivityState::Initialized);
    EXPECT_EQ(log, (WsLog{"h:Resolve", "h:Create"}));
    e->RemoveComponent(&plain, false);
    if (c.way != 2) e->RemoveComponent(&hooked, false);
    if (c.way == 2) e->RemoveElement(&hooked);
    Release(e);
  }
}

TEST_F(EntityWalkSkip, FlagsNoticeReachesAnOverridingComponentBesidePlainOnes) {
  WsLog log;
  WsPlain plain;
  WsHooked hooked("h", log);
  CEntity* e = CEntity::Create(7);
  ASSERT_TRUE(e->AddComponent(&plain, false));
  e->Initialize(true);
  // Listed after creation: the notice still reaches it.
  ASSERT_TRUE(e->AddComponent(&hooked, false));
  log.clear();
  e->SetEntityFlags(FEntity::LOGIC, true);
  e->ClearEntityFlags(FEntity::LOGIC, true);
  e->SetEntityFlags(FEntity::LOGIC, false);
  EXPECT_EQ(log, (WsLog{"h:LogicOn", "h:LogicOff"}));
  EXPECT_TRUE(e->AllEntityFlagsSet(FEntity::LOGIC));
  e->RemoveComponent(&plain, false);
  e->RemoveComponent(&hooked, false);
  Release(e);
}

TEST_F(EntityWalkSkip, PlainComponentsOnlyStillRunEveryPhaseAndActivate) {
  WsPlain a;
  WsPlain b;
  CEntity* e = CEntity::Create(7);
  ASSERT_TRUE(e->AddComponent(&a, false));
  ASSERT_TRUE(e->AddComponent(&b, false));
  e->Initialize(true);
  EXPECT_EQ(e->GetActivityState(), EActivityState::Initialized);
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  e->RemoveComponent(&a, false);
  e->RemoveComponent(&b, false);
  Release(e);
}

// A child entity is the only thing the storage-record walk acts on: the child must move
// through the same states as its parent, two levels down.
TEST_F(EntityWalkSkip, NestedChildEntitiesPassTheStorageRecordStep) {
  WsPlain plain;
  CEntity* root = CEntity::Create(7);
  CEntity* child = CEntity::Create(7);
  CEntity* grandchild = CEntity::Create(7);
  ASSERT_TRUE(root->AddComponent(&plain, false));
  ASSERT_TRUE(root->AddComponent(child, false));
  ASSERT_TRUE(child->AddComponent(grandchild, false));
  root->Initialize(true);
  EXPECT_EQ(root->GetActivityState(), EActivityState::Initialized);
  EXPECT_EQ(child->GetActivityState(), EActivityState::Initialized);
  EXPECT_EQ(grandchild->GetActivityState(), EActivityState::Initialized);
  root->RemoveComponent(&plain, false);
  Release(root);
}

}  // namespace
