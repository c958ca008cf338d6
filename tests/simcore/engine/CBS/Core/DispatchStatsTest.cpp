#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "tests/support/ExpectLog.h"

namespace f7_stats {

class StatTicker : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(f7_stats::StatTicker)
};

class StatOther : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(f7_stats::StatOther)
};

}  // namespace f7_stats

QE_GEN_IMPLEMENT_COMPONENT(f7_stats::StatTicker, cbs::CComponent::GetSTTI(), "F7StatTicker.gen", 1,
                           rtti::gen::kMemComponents, false)
void f7_stats::StatTicker::RegisterSTTI(CRTTI*) {}
QE_GEN_IMPLEMENT_COMPONENT(f7_stats::StatOther, cbs::CComponent::GetSTTI(), "F7StatOther.gen", 1,
                           rtti::gen::kMemComponents, false)
void f7_stats::StatOther::RegisterSTTI(CRTTI*) {}

namespace {

using f7_stats::StatOther;
using f7_stats::StatTicker;

constexpr cbs::WorldIndex kStatWorld = 17;

std::map<const cbs::CComponentBase*, int> g_StatRuns;
void StatRecord(cbs::CComponentBase* c) { ++g_StatRuns[c]; }
int g_StatSystemCalls = 0;
void StatSystemCall(void*, cbs::WorldIndex, cbs::Call::TYPE) { ++g_StatSystemCalls; }

cbs::CallManagerFrameStats StatsOf(const cbs::CSystemCallManager& calls) {
  cbs::CallManagerFrameStats stats;
  calls.GetFrameStats(stats);
  return stats;
}

class DispatchStats : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.SetThreadContext(0);
    g_StatRuns.clear();
    g_StatSystemCalls = 0;
  }
  void TearDown() override {
    for (cbs::detail::Handle h : m_Made)
      if (auto* c = static_cast<cbs::CComponent*>(cbs::GetComponentsPool().GetComponentImpl(h)))
        c->GetSystem().Release(h);
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    StatTicker::GetSystemInstance().GetFrameDescriptor().m_FrameInterval = 0;
  }
  template <class T>
  T* Make(cbs::WorldIndex world = kStatWorld) {
    T* c = T::Create(world);
    m_Made.push_back(c->GetHandle());
    return c;
  }
  std::vector<cbs::detail::Handle> m_Made;
};

// The counts are the calls held, wherever they wait: every thread slot and world, removed
// ones not yet erased included, system calls and rejected calls not.
TEST_F(DispatchStats, FrameStatsCountHeldSingleCallsPerKind) {
  cbs::CSystemCallManager& calls = StatTicker::GetSystemInstance().GetSystemCallManager();
  const cbs::CallManagerFrameStats before = StatsOf(calls);
  StatTicker* a = Make<StatTicker>();
  StatTicker* b = Make<StatTicker>(kStatWorld + 1);
  StatTicker* c = Make<StatTicker>();
  calls.AddCallFromSlot(0, a, &StatRecord, cbs::Call::OnFrame);
  calls.AddCallFromSlot(5, b, &StatRecord, cbs::Call::OnFrame);
  calls.AddCallFromSlot(32, c, &StatRecord, cbs::Call::OnFrame);
  calls.AddCallFromSlot(0, a, &StatRecord, cbs::Call::OnSync);
  calls.RemoveCallFromSlot(32, c, &StatRecord, cbs::Call::OnFrame);  // marked in its set, not erased
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    calls.AddCallFromSlot(33, a, &StatRecord, cbs::Call::OnPostUpdate);
  }
  int object = 0;
  calls.AddSystemCall(kStatWorld, &StatTicker::GetSystemInstance(), &object, &StatSystemCall, cbs::Call::OnFrame);

  const cbs::CallManagerFrameStats after = StatsOf(calls);
  struct Case {
    const char* name;
    cbs::Call::TYPE kind;
    std::uint64_t added;
  };
  const Case kCases[] = {{"OnFrame", cbs::Call::OnFrame, 3},
                         {"OnFrameEditor", cbs::Call::OnFrameEditor, 0},
                         {"OnPostUpdate", cbs::Call::OnPostUpdate, 0},
                         {"OnPostUpdateEditor", cbs::Call::OnPostUpdateEditor, 0},
                         {"OnSync", cbs::Call::OnSync, 1}};
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(after.m_Calls[k.kind] - before.m_Calls[k.kind], k.added);
  }
  calls.RemoveSystemCall(kStatWorld, &StatTicker::GetSystemInstance(), nullptr, &StatSystemCall, cbs::Call::OnFrame);
  for (StatTicker* t : {a, b, c}) calls.UnregisterCallsFromSlot(0, t);
  for (cbs::WorldIndex w : {kStatWorld, kStatWorld + 1})
    for (cbs::Call::TYPE kind : {cbs::Call::OnFrame, cbs::Call::OnSync}) calls.InvokeSingleCalls(w, kind, true);
  EXPECT_EQ(StatsOf(calls).m_Calls[cbs::Call::OnFrame], before.m_Calls[cbs::Call::OnFrame]);
}

// The manager adds every system's counts to the record it is given, without resetting it.
TEST_F(DispatchStats, ManagerAddsTheCountsOfEverySystem) {
  StatTicker* a = Make<StatTicker>();
  StatOther* o = Make<StatOther>();
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  cbs::CallManagerFrameStats before;
  manager.GetFrameStats(before);
  StatTicker::GetSystemInstance().GetSystemCallManager().AddCallFromSlot(0, a, &StatRecord, cbs::Call::OnPostUpdate);
  StatOther::GetSystemInstance().GetSystemCallManager().AddCallFromSlot(0, o, &StatRecord, cbs::Call::OnPostUpdate);

  cbs::CallManagerFrameStats stats;
  stats.m_Calls[cbs::Call::OnPostUpdate] = 1000;
  manager.GetFrameStats(stats);
  EXPECT_EQ(stats.m_Calls[cbs::Call::OnPostUpdate], 1000 + before.m_Calls[cbs::Call::OnPostUpdate] + 2);
  EXPECT_EQ(stats.m_Calls[cbs::Call::OnFrame], before.m_Calls[cbs::Call::OnFrame]);
  StatTicker::GetSystemInstance().GetSystemCallManager().UnregisterCallsFromSlot(0, a);
  StatOther::GetSystemInstance().GetSystemCallManager().UnregisterCallsFromSlot(0, o);
  manager.CallRegularHandlersForAll(kStatWorld, cbs::Call::OnPostUpdate);
}

// The walk after spawning: every live single call of the kind and world runs, active or not
// and whatever the frame settings; system calls and other worlds wait.
TEST_F(DispatchStats, RegularHandlersForAllIgnoreActivityAndFrames) {
  cbs::CEntity entity;
  StatTicker* active = Make<StatTicker>();
  entity.AddComponent(active, false);
  entity.Initialize(true);
  StatTicker* inactive = Make<StatTicker>();
  StatTicker* elsewhere = Make<StatTicker>(kStatWorld + 2);
  ASSERT_TRUE(active->IsActive());
  ASSERT_FALSE(inactive->IsActive());
  cbs::CSystemCallManager& calls = StatTicker::GetSystemInstance().GetSystemCallManager();
  for (StatTicker* t : {active, inactive, elsewhere}) calls.AddCallFromSlot(0, t, &StatRecord, cbs::Call::OnSync);
  int object = 0;
  calls.AddSystemCall(kStatWorld, &StatTicker::GetSystemInstance(), &object, &StatSystemCall, cbs::Call::OnSync);
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  StatTicker::GetSystemInstance().GetFrameDescriptor().m_FrameInterval = 1000;  // never this frame

  manager.CallHandlers(kStatWorld, cbs::Call::OnSync, 1);
  EXPECT_TRUE(g_StatRuns.empty()) << "the frame settings hold for the regular dispatch";

  manager.CallRegularHandlersForAll(kStatWorld, cbs::Call::OnSync);
  EXPECT_EQ(g_StatRuns, (std::map<const cbs::CComponentBase*, int>{{active, 1}, {inactive, 1}}));
  EXPECT_EQ(g_StatSystemCalls, 0);

  manager.CallRegularHandlersForAll(64, cbs::Call::OnSync);
  manager.CallRegularHandlersForAll(-1, cbs::Call::OnSync);
  EXPECT_EQ(g_StatRuns.size(), 2u);

  calls.RemoveSystemCall(kStatWorld, &StatTicker::GetSystemInstance(), nullptr, &StatSystemCall, cbs::Call::OnSync);
  for (StatTicker* t : {active, inactive, elsewhere}) calls.UnregisterCallsFromSlot(0, t);
  entity.OnDestroy();
}

}  // namespace
