#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"

namespace {

using cbs::CComponent;
using cbs::CEntity;
namespace FComponent = cbs::FComponent;

class ActivationTestSystem final : public cbs::CSystemBase {
 public:
  ActivationTestSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class CountingComponent : public CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override {
    static ActivationTestSystem* s_System = new ActivationTestSystem();
    return *s_System;
  }
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override { ++m_Activations; }
  void OnDeactivate(cbs::contracts::ApiComponentOnDeactivate = {}) override { ++m_Deactivations; }
  int m_Activations = 0;
  int m_Deactivations = 0;
};

TEST(ComponentActivation, FreeComponentActivatesAtOnceAndOnlyOnce) {
  CountingComponent c;
  EXPECT_EQ(c.GetComponentFlags(), FComponent::kInitialFlags);
  c.Activate();
  c.Activate();
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(c.m_Activations, 1);
  c.Deactivate();
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(c.m_Deactivations, 1);
  EXPECT_FALSE(c.GetLowLevelActive());
}

TEST(ComponentActivation, OppositeRequestCancelsPendingOneBeforeCreation) {
  CEntity entity;
  CountingComponent c;
  entity.AddComponent(&c);
  entity.OnPreCreate();  // entity active with a pending activation; c pending too
  ASSERT_TRUE(c.GetComponentFlags() & FComponent::PENDING_ACTIVATE);

  c.Deactivate();
  EXPECT_FALSE(c.GetComponentFlags() & (FComponent::PENDING_ACTIVATE | FComponent::PENDING_DEACTIVATE));

  entity.OnResolveHierarchy();
  entity.ApplyPersistentStorageRecords();
  entity.OnCreate();
  entity.OnPostCreate();
  entity.CallActivationHandlers();
  EXPECT_EQ(c.m_Activations, 0);
  EXPECT_EQ(c.m_Deactivations, 0);
}

TEST(ComponentActivation, ParentDeactivationReachesComponentsOfCreatedEntity) {
  CEntity entity;
  CountingComponent c;
  entity.AddComponent(&c);
  entity.Initialize(true);
  ASSERT_TRUE(c.IsActive());

  entity.Deactivate();
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(c.m_Deactivations, 1);
  EXPECT_TRUE(c.GetSelfActive());

  entity.Activate();
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(c.m_Activations, 2);
}

TEST(ComponentActivation, ClearFlagsForPoolLeavesPendingDeactivation) {
  CEntity entity;
  entity.Initialize(true);
  ASSERT_TRUE(entity.IsActive());
  entity.ClearFlagsForPool();
  EXPECT_FALSE(entity.GetSelfActive());
  EXPECT_TRUE(entity.GetComponentFlags() & FComponent::PENDING_DEACTIVATE);
}

TEST(ComponentActivation, ChildAddedToInactiveParentLosesParentBit) {
  CEntity parent, child;
  child.Initialize(true);
  ASSERT_TRUE(child.IsActive());
  parent.AddComponent(&child);  // parent was never activated
  EXPECT_FALSE(child.IsActive());
  EXPECT_FALSE(child.GetComponentFlags() & FComponent::PARENT_ENTITY_ACTIVE);
}

}  // namespace
