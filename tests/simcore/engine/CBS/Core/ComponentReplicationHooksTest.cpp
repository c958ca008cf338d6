// The replicated self-active copy: prepared from "m_SelfActive", and applied back to the
// activation only when it differs and the component does not keep its own activity.
#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"

namespace {

class RhSystem final : public cbs::CSystemBase {
 public:
  RhSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

RhSystem& GetRhSystem() {
  static RhSystem* s_System = new RhSystem();
  return *s_System;
}

// Counts its activations; lives outside the pool and any entity.
class RhComponent : public cbs::CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override { return GetRhSystem(); }
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override { ++m_Activations; }
  void OnDeactivate(cbs::contracts::ApiComponentOnDeactivate = {}) override { ++m_Deactivations; }
  int m_Activations = 0;
  int m_Deactivations = 0;
};

TEST(ComponentReplicationHooks, ResolveAppliesOnlyAChangedValue) {
  struct Case {
    const char* name;
    bool startActive;
    bool repl;
    bool keepsOwn;  // flag 0x800
    bool wantActive;
    int wantActivations;
    int wantDeactivations;
  };
  constexpr Case kCases[] = {
      {"turned_on", false, true, false, true, 1, 0},
      {"turned_off", true, false, false, false, 0, 1},
      {"unchanged_on", true, true, false, true, 0, 0},
      {"unchanged_off", false, false, false, false, 0, 0},
      {"keeps_own_activity", true, false, true, true, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RhComponent component;
    // Activated once, so the parent bit a component without entity needs is set.
    component.Activate();
    if (!c.startActive) component.Deactivate();
    component.m_Activations = 0;
    component.m_Deactivations = 0;
    if (c.keepsOwn) component.SetComponentFlags(0x800u);
    component.SetReplSelfActive(c.repl);
    component.OnReplicationResolve(Replication::FEATURE_REPLICATION);
    EXPECT_EQ(component.IsActive(), c.wantActive);
    EXPECT_EQ(component.GetSelfActive(), c.keepsOwn ? c.startActive : c.repl);
    EXPECT_EQ(component.m_Activations, c.wantActivations);
    EXPECT_EQ(component.m_Deactivations, c.wantDeactivations);
  }
}

TEST(ComponentReplicationHooks, PrepareCopiesTheOwnValue) {
  RhComponent component;
  component.Activate();
  component.SetReplSelfActive(false);
  component.OnReplicationPrepare(Replication::FEATURE_PERSISTENCE);
  EXPECT_TRUE(component.GetReplSelfActive());
  component.Deactivate();
  component.OnReplicationPrepare(Replication::FEATURE_REPLICATION);
  EXPECT_FALSE(component.GetReplSelfActive());
}

}  // namespace
