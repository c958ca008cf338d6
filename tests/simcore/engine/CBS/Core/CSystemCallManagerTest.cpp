#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "tests/support/ExpectLog.h"

namespace {

class EsCallFakeSystem : public cbs::CSystemBase {
 public:
  EsCallFakeSystem() : cbs::CSystemBase(64) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE type) override { m_Methods.push_back(type); }
  std::vector<cbs::Call::TYPE> m_Methods;
};

class EsCallComponent : public cbs::CComponent {
 public:
  explicit EsCallComponent(EsCallFakeSystem& system) : m_System(system) { SetWorld(0); }
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  bool IsCreated() const override { return m_Created; }
  bool m_Created = true;

 private:
  EsCallFakeSystem& m_System;
};

std::map<const cbs::CComponentBase*, int> g_EsCalls;
void EsCountCall(cbs::CComponentBase* c) { ++g_EsCalls[c]; }
void EsOtherCall(cbs::CComponentBase* c) { g_EsCalls[c] += 100; }
void EsCountObject(void* object, cbs::WorldIndex, cbs::Call::TYPE) { ++*static_cast<int*>(object); }

class SystemCallManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_EsCalls.clear(); }
  EsCallComponent& MakeActive() {
    m_Components.push_back(std::make_unique<EsCallComponent>(m_System));
    EsCallComponent& c = *m_Components.back();
    c.SetFlags(cbs::FComponent::SELF_ACTIVE | cbs::FComponent::PARENT_ENTITY_ACTIVE, true);
    return c;
  }
  cbs::CComponentSystemManager m_Manager;
  EsCallFakeSystem m_System;
  std::vector<std::unique_ptr<EsCallComponent>> m_Components;
  cbs::CSystemCallManager m_Calls{&m_System, &m_Manager};
};

TEST_F(SystemCallManagerTest, LatestOperationWinsAcrossThreadSlots) {
  EsCallComponent& c = MakeActive();
  m_Calls.AddCallFromSlot(3, &c, &EsCountCall, cbs::Call::OnFrame);
  m_Calls.RemoveCallFromSlot(0, &c, &EsCountCall, cbs::Call::OnFrame);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, false);
  EXPECT_EQ(g_EsCalls[&c], 0);

  m_Calls.AddCallFromSlot(32, &c, &EsCountCall, cbs::Call::OnFrame);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, false);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnPostUpdate, false);  // other kind: nothing
  m_Calls.InvokeSingleCalls(1, cbs::Call::OnFrame, false);        // other world: nothing
  EXPECT_EQ(g_EsCalls[&c], 1);
  EXPECT_EQ(m_Manager.GetCallables().size(), 0u);  // merged at the manager's next dispatch
}

TEST_F(SystemCallManagerTest, UnregisterRemovesEveryHandlerOfTheComponent) {
  EsCallComponent& c = MakeActive();
  EsCallComponent& keep = MakeActive();
  m_Calls.AddCallFromSlot(0, &c, &EsCountCall, cbs::Call::OnSync);
  m_Calls.AddCallFromSlot(0, &c, &EsOtherCall, cbs::Call::OnSync);
  m_Calls.AddCallFromSlot(0, &keep, &EsCountCall, cbs::Call::OnSync);
  m_Calls.UnregisterCallsFromSlot(2, &c);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnSync, true);
  EXPECT_EQ(g_EsCalls[&c], 0);
  EXPECT_EQ(g_EsCalls[&keep], 1);
}

TEST_F(SystemCallManagerTest, BadSlotOrKindIsRejectedAndLogged) {
  EsCallComponent& c = MakeActive();
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 3);
    m_Calls.AddCallFromSlot(33, &c, &EsCountCall, cbs::Call::OnFrame);
    m_Calls.AddCallFromSlot(1000, &c, &EsCountCall, cbs::Call::OnFrame);
    m_Calls.AddCallFromSlot(0, &c, &EsCountCall, static_cast<cbs::Call::TYPE>(5));
  }
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, true);
  m_Calls.InvokeSingleCalls(0, static_cast<cbs::Call::TYPE>(5), true);
  m_Calls.InvokeSingleCalls(64, cbs::Call::OnFrame, true);
  EXPECT_EQ(g_EsCalls[&c], 0);
  EXPECT_EQ(cbs::CSystemCallManager::GetSlot(static_cast<cbs::Call::TYPE>(-1)), cbs::CSystemCallManager::kNoSlot);
}

TEST_F(SystemCallManagerTest, RegularRunSkipsInactiveAndPendingButKeepsThem) {
  EsCallComponent& active = MakeActive();
  EsCallComponent& inactive = MakeActive();
  inactive.ClearFlags(cbs::FComponent::SELF_ACTIVE, true);
  EsCallComponent& pending = *m_Components.emplace_back(std::make_unique<EsCallComponent>(m_System));
  pending.m_Created = false;
  pending.SetFlags(cbs::FComponent::SELF_ACTIVE | cbs::FComponent::PARENT_ENTITY_ACTIVE, false);
  ASSERT_NE(pending.GetComponentFlags() & cbs::FComponent::PENDING_ACTIVATE, 0u);
  for (EsCallComponent* c : {&active, &inactive, &pending})
    m_Calls.AddCallFromSlot(0, c, &EsCountCall, cbs::Call::OnFrame);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, false);
  EXPECT_EQ(g_EsCalls[&active], 1);
  EXPECT_EQ(g_EsCalls[&inactive], 0);
  EXPECT_EQ(g_EsCalls[&pending], 0);
  // Kept: once active it runs without registering again.
  inactive.SetFlags(cbs::FComponent::SELF_ACTIVE, true);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, false);
  EXPECT_EQ(g_EsCalls[&inactive], 1);
}

TEST_F(SystemCallManagerTest, BudgetSpreadsCallsOverFramesAndSkipsInactive) {
  std::vector<EsCallComponent*> cs;
  for (int i = 0; i < 5; ++i) cs.push_back(&MakeActive());
  cs[1]->ClearFlags(cbs::FComponent::SELF_ACTIVE, true);
  for (EsCallComponent* c : cs) m_Calls.AddCallFromSlot(0, c, &EsCountCall, cbs::Call::OnFrame);
  m_System.GetFrameDescriptor().m_FrameUpdates = 2;
  m_Calls.Debug_EnsureSingleSlotsCreated();

  for (int frame = 0; frame < 5; ++frame) m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, false);
  // Five frames of two-call windows over five calls: every call was in two windows.
  int total = 0;
  for (EsCallComponent* c : cs) total += g_EsCalls[c];
  EXPECT_EQ(g_EsCalls[cs[1]], 0);
  EXPECT_EQ(total, 8);
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(g_EsCalls[cs[i]], 2) << i;
}

TEST_F(SystemCallManagerTest, ManagerRunsSingleCallsThenSystemMethodsInTheirFrames) {
  EsCallComponent& c = MakeActive();
  m_Calls.AddCallFromSlot(0, &c, &EsCountCall, cbs::Call::OnFrame);
  int objectCalls = 0;
  m_Calls.AddSystemCall(
      0, &m_System, &objectCalls, &EsCountObject,
      cbs::Call::OnFrame);
  EXPECT_TRUE(m_System.WasRegistered());
  ASSERT_EQ(m_Calls.GetSlot(cbs::Call::OnFrame), 0);

  // The manager dispatches through the system's own call manager, which this system lacks:
  // only its system methods run there.
  m_Manager.CallHandlers(0, cbs::Call::OnFrame, 0);
  ASSERT_EQ(m_Manager.GetCallables().size(), 1u);
  ASSERT_EQ(m_Manager.GetCallableSystems().size(), 1u);
  EXPECT_EQ(m_System.m_Methods.size(), 1u);

  m_System.GetFrameDescriptor().m_FrameInterval = 2;
  m_Manager.CallHandlers(0, cbs::Call::OnFrame, 1);  // skipped frame
  EXPECT_EQ(m_System.m_Methods.size(), 1u);
  m_Calls.InvokeSystemCalls(0, cbs::Call::OnFrame);
  EXPECT_EQ(objectCalls, 1);
  m_Calls.RemoveSystemCall(0, &m_System, nullptr,
                           &EsCountObject, cbs::Call::OnFrame);
  m_Calls.InvokeSystemCalls(0, cbs::Call::OnFrame);
  EXPECT_EQ(objectCalls, 1);
}

TEST_F(SystemCallManagerTest, GenericBasesReachTheSameCalls) {
  // Code that knows only the generic faces registers and removes through them.
  cbs::CCallManagerGeneric& single = m_Calls;
  cbs::CSystemCallManagerGeneric& systemCalls = m_Calls;
  EsCallComponent& c = MakeActive();
  single.AddCall(&c, &EsCountCall, cbs::Call::OnFrame);
  int objectCalls = 0;
  systemCalls.AddSystemCall(0, &m_System, &objectCalls, &EsCountObject, cbs::Call::OnFrame);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, false);
  m_Calls.InvokeSystemCalls(0, cbs::Call::OnFrame);
  EXPECT_EQ(g_EsCalls[&c], 1);
  EXPECT_EQ(objectCalls, 1);

  single.RemoveCall(&c, &EsCountCall, cbs::Call::OnFrame);
  systemCalls.RemoveSystemCall(0, &m_System, &objectCalls, &EsCountObject, cbs::Call::OnFrame);
  m_Calls.InvokeSingleCalls(0, cbs::Call::OnFrame, false);
  m_Calls.InvokeSystemCalls(0, cbs::Call::OnFrame);
  EXPECT_EQ(g_EsCalls[&c], 1);
  EXPECT_EQ(objectCalls, 1);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    systemCalls.AddSystemCall(64, &m_System, &objectCalls, &EsCountObject, cbs::Call::OnFrame);
  }
}

}  // namespace
