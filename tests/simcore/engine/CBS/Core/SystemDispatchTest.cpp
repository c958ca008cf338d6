#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/ComponentBatch.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Console/IEngineConsole.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "tests/support/ExpectLog.h"

namespace ed_disp {

class Ticker : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(ed_disp::Ticker)
};

}  // namespace ed_disp

QE_GEN_IMPLEMENT_COMPONENT(ed_disp::Ticker, cbs::CComponent::GetSTTI(), "EdDispTicker.gen", 1,
                           rtti::gen::kMemComponents, false)
void ed_disp::Ticker::RegisterSTTI(CRTTI*) {}

namespace {

using ed_disp::Ticker;

constexpr cbs::WorldIndex kDispWorld = 11;

std::vector<cbs::CComponentBase*> g_DispCalled;
std::function<void(cbs::CComponentBase*)> g_DispDuringCall;
void DispRecord(cbs::CComponentBase* c) {
  g_DispCalled.push_back(c);
  if (g_DispDuringCall) g_DispDuringCall(c);
}

class SystemDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.SetThreadContext(0);
    g_DispCalled.clear();
    g_DispDuringCall = nullptr;
    Ticker::GetMethodToCallImpl(cbs::Call::OnFrame) = &DispRecord;
  }
  void TearDown() override {
    Ticker::GetMethodToCallImpl(cbs::Call::OnFrame) = nullptr;
    g_DispDuringCall = nullptr;
    // By handle: an object released during the test is gone, its memory maybe reused.
    for (cbs::detail::Handle h : m_Made)
      if (auto* t = static_cast<Ticker*>(cbs::GetComponentsPool().GetComponentImpl(h)))
        Ticker::GetSystemInstance().DestroyComponent(t);
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  // A ticker inside a created entity, so it is active the way the game activates it.
  Ticker* MakeActive(cbs::CEntity& entity) {
    Ticker* t = Make();
    entity.AddComponent(t, false);
    return t;
  }
  Ticker* Make() {
    Ticker* t = Ticker::Create(kDispWorld);
    m_Made.push_back(t->GetHandle());
    return t;
  }
  std::vector<cbs::detail::Handle> m_Made;
};

TEST_F(SystemDispatch, FrameMethodsRunOnActiveLiveComponentsOnly) {
  cbs::CEntity entity;
  Ticker* a = MakeActive(entity);
  Ticker* b = MakeActive(entity);
  Ticker* deactivated = MakeActive(entity);
  Ticker* neverActivated = Make();  // outside any entity: never activated
  entity.Initialize(true);
  deactivated->Deactivate();
  ASSERT_TRUE(a->IsActive() && b->IsActive());

  Ticker::GetSystemInstance().CallSystemMethods(kDispWorld, cbs::Call::OnFrame);
  EXPECT_EQ(g_DispCalled, (std::vector<cbs::CComponentBase*>{a, b}));
  (void)neverActivated;

  // Released during the walk: skipped. Created during the walk: not in this frame's snapshot.
  g_DispCalled.clear();
  Ticker* born = nullptr;
  g_DispDuringCall = [&](cbs::CComponentBase* c) {
    if (c != a) return;
    Ticker::GetSystemInstance().Release(b->GetHandle());
    born = Make();
    entity.AddComponent(born, false);
    born->OnPreCreate();  // whoever adds to a created entity drives the newcomer's phases
  };
  Ticker::GetSystemInstance().CallSystemMethods(kDispWorld, cbs::Call::OnFrame);
  EXPECT_EQ(g_DispCalled, std::vector<cbs::CComponentBase*>{a});
  ASSERT_NE(born, nullptr);

  g_DispDuringCall = nullptr;
  g_DispCalled.clear();
  Ticker::GetSystemInstance().CallSystemMethods(kDispWorld, cbs::Call::OnFrame);
  EXPECT_EQ(g_DispCalled.size(), 2u);  // a and the newcomer
  Ticker::GetSystemInstance().CallSystemMethods(64, cbs::Call::OnFrame);
  EXPECT_EQ(g_DispCalled.size(), 2u);
  entity.OnDestroy();
}

// An enumerator holds 16 groups inline; a larger segment puts its arrays in the
// "Component Enumerators" memory, and moving it keeps the walk intact.
TEST_F(SystemDispatch, LargeSegmentEnumeratorSpillsAndMovesIntact) {
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  const cbs::SystemIndex system = Ticker::GetSystemInstance().GetSystemId();
  std::vector<Ticker*> all;
  for (int i = 0; i < 1400; ++i) all.push_back(Make());
  cbs::ComponentPoolEnumerator source = pool.GetEnumerator(kDispWorld, system, cbs::kEnumerateAllocated);
  EXPECT_GT(source.GetGroupCount(), cbs::ComponentPoolEnumerator::kInlineGroups);
  EXPECT_TRUE(source.UsesCategoryMemory());
  ASSERT_NE(source.Next(), nullptr);
  cbs::ComponentPoolEnumerator moved(std::move(source));
  EXPECT_EQ(source.Next(), nullptr);
  std::size_t seen = 1;
  while (moved.Next() != nullptr) ++seen;
  EXPECT_EQ(seen, all.size());

  Ticker* lone = Ticker::Create(kDispWorld + 1);
  cbs::ComponentPoolEnumerator small = pool.GetEnumerator(kDispWorld + 1, system, cbs::kEnumerateAllocated);
  EXPECT_EQ(small.Next(), static_cast<void*>(lone));
  EXPECT_FALSE(small.UsesCategoryMemory());
  Ticker::GetSystemInstance().DestroyComponent(lone);
}

// Single calls name pooled components by handle: they run in handle order, and a call whose
// component was destroyed (its slot even reused) is dropped without touching the memory.
TEST_F(SystemDispatch, SingleCallsFollowHandlesAndDieWithTheirComponent) {
  cbs::CSystemCallManager& calls = Ticker::GetSystemInstance().GetSystemCallManager();
  Ticker* a = Make();
  Ticker* b = Make();
  for (Ticker* t : {a, b}) t->Activate();
  calls.AddCall(b, &DispRecord, cbs::Call::OnPostUpdate);
  calls.AddCall(a, &DispRecord, cbs::Call::OnPostUpdate);
  calls.InvokeSingleCalls(kDispWorld, cbs::Call::OnPostUpdate, false);
  std::vector<cbs::CComponentBase*> want = {a, b};
  if (b->GetHandle() < a->GetHandle()) std::swap(want[0], want[1]);
  EXPECT_EQ(g_DispCalled, want);

  // Destroyed at once, then its slot taken by a newcomer that registered nothing.
  Ticker::GetSystemInstance().DestroyComponent(b);
  Ticker* reuse = Make();
  reuse->Activate();
  g_DispCalled.clear();
  calls.InvokeSingleCalls(kDispWorld, cbs::Call::OnPostUpdate, false);
  EXPECT_EQ(g_DispCalled, std::vector<cbs::CComponentBase*>{a});
  calls.InvokeSingleCalls(kDispWorld, cbs::Call::OnPostUpdate, true);
  EXPECT_EQ(g_DispCalled.size(), 2u) << "the dead call was erased, not kept for the for-all run";
  calls.RemoveCall(a, &DispRecord, cbs::Call::OnPostUpdate);
  calls.InvokeSingleCalls(kDispWorld, cbs::Call::OnPostUpdate, false);
}

// --- Batched walk

struct DispBatchLog {
  std::mutex m_Lock;
  std::vector<cbs::CComponentBase*> m_Objects;
  std::vector<std::uint32_t> m_Sizes;
  bool m_ValuesOk = true;
};
DispBatchLog* g_BatchLog = nullptr;

void DispBatchRecord(const cbs::SComponentBatch& batch) {
  std::lock_guard lock(g_BatchLog->m_Lock);
  g_BatchLog->m_Sizes.push_back(batch.m_Count);
  g_BatchLog->m_ValuesOk = g_BatchLog->m_ValuesOk && batch.m_Value0 == 7 && batch.m_Value1 == 9 &&
                           batch.m_Context[0] == 0xAB && batch.m_Context[15] == 0xCD &&
                           g_ThreadContextManager.GetThreadContext() == 1;
  for (std::uint32_t i = 0; i < batch.m_Count; ++i) g_BatchLog->m_Objects.push_back(batch.Objects()[i]);
}

TEST_F(SystemDispatch, BatchedWalkHandsEveryObjectOnceInBatchesOfTheGivenSize) {
  std::vector<Ticker*> all;
  for (int i = 0; i < 40; ++i) {
    all.push_back(Make());
    all.back()->Activate();  // outside an entity: active at once
  }
  Ticker* idle = Make();
  std::uint8_t context[16] = {};
  context[0] = 0xAB;
  context[15] = 0xCD;
  g_ThreadContextManager.SetThreadContext(1);

  for (const bool withJobs : {false, true}) {
    SCOPED_TRACE(withJobs ? "job manager" : "inline");
    if (withJobs) {
      ASSERT_NE(CJobManager::Create(1, true), nullptr);
    }
    DispBatchLog log;
    g_BatchLog = &log;
    cbs::SComponentBatchOptions options;
    options.m_BatchSize = 3;
    options.m_Port = 5;
    options.m_Flags = CJobManager::FTaskTarget::DEFAULT_ASYNC;
    options.m_Wait = true;
    EXPECT_EQ(cbs::ForEachComponentOfClassInBatches(kDispWorld, Ticker::GetSTTI(), &DispBatchRecord, context, 7, 9,
                                                    options),
              40u);
    if (withJobs) CJobManager::Destroy();
    EXPECT_TRUE(log.m_ValuesOk);
    std::vector<cbs::CComponentBase*> got = log.m_Objects;
    std::vector<cbs::CComponentBase*> want(all.begin(), all.end());
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "each active object once; the inactive one never";
    std::sort(log.m_Sizes.begin(), log.m_Sizes.end());
    EXPECT_EQ(log.m_Sizes.size(), 14u);
    EXPECT_EQ(log.m_Sizes.front(), 1u);
    EXPECT_EQ(log.m_Sizes.back(), 3u);
  }
  g_BatchLog = nullptr;
  g_ThreadContextManager.SetThreadContext(0);
  EXPECT_EQ(cbs::ForEachComponentOfClassInBatches(64, Ticker::GetSTTI(), &DispBatchRecord, nullptr, 0, 0, {}), 0u);
  (void)idle;
}

// --- Console commands

class DispFakeConsole final : public IEngineConsole {
 public:
  CVariable* CreateVariable(const kvl::string_base<char>&, EVariable, void*, bool, bool, bool) override { return nullptr; }
  CVariable* CreateVariable(const kvl::string_base<char>&, EVariable, const kvl::string_base<char>&, bool, bool,
                            bool) override {
    return nullptr;
  }
  bool RegisterCommand(FConsoleCommand callback, const char* name, const SCommandParam*, int paramCount, kvl::lstring,
                       FParamHelpCallback help, void*) override {
    m_Commands.push_back({name, callback, help, paramCount});
    return true;
  }
  bool UnregisterCommand(FConsoleCommand) override { return true; }

  struct Entry {
    std::string name;
    FConsoleCommand callback;
    FParamHelpCallback help;
    int params;
  };
  const Entry* Find(const std::string& name) const {
    for (const Entry& e : m_Commands)
      if (e.name == name) return &e;
    return nullptr;
  }
  std::vector<Entry> m_Commands;
};

class DispCmdSystem final : public cbs::CSystemBase {
 public:
  DispCmdSystem() : CSystemBase(64) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};
cbs::CSystemBase* DispCmdCreator() { return new DispCmdSystem(); }

ECommandError DispRun(const DispFakeConsole::Entry& command, std::vector<const char*> args) {
  CParamList params;
  for (const char* a : args) params.Append(SCommandParam(EVariable_String, a));
  return command.callback(params);
}

TEST(SystemCommands, FrameSettingCommandsAnswerTheirCodes) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  cbs::CSystemBase* system = manager.Register(&DispCmdCreator, "EdDispCmdSystem");
  ASSERT_NE(system, nullptr);
  DispFakeConsole console;
  cbs::CComponentSystemManager::RegisterCommands(console);
  const DispFakeConsole::Entry* updates = console.Find("CBS_SetSystemFrameUpdates");
  const DispFakeConsole::Entry* settings = console.Find("CBS_SetSystemFrameSettings");
  ASSERT_TRUE(updates && settings);
  EXPECT_EQ(updates->params, 2);
  EXPECT_EQ(settings->params, 3);

  struct Case {
    const char* name;
    const DispFakeConsole::Entry* command;
    std::vector<const char*> args;
    ECommandError want;
  };
  const Case kCases[] = {
      {"updates_ok", updates, {"EdDispCmdSystem", "3"}, ECommandError_Ok},
      {"updates_too_many", updates, {"EdDispCmdSystem", "3", "4"}, ECommandError_TooFewParameters},
      {"updates_one", updates, {"EdDispCmdSystem"}, ECommandError_TooFewParameters},
      {"updates_empty_name", updates, {"", "3"}, ECommandError_InvalidParameter},
      {"updates_not_a_number", updates, {"EdDispCmdSystem", "x"}, ECommandError_InvalidParameter},
      {"updates_above_16_bits", updates, {"EdDispCmdSystem", "65536"}, ECommandError_InvalidParameter},
      {"updates_unknown_system", updates, {"EdNoSuchSystem", "3"}, ECommandError_InvalidParameter},
      {"settings_ok", settings, {"EdDispCmdSystem", "2", "1"}, ECommandError_Ok},
      {"settings_interval_0_changes_but_fails", settings, {"EdDispCmdSystem", "0", "0"}, ECommandError_InvalidParameter},
      {"settings_unknown", settings, {"EdNoSuchSystem", "2", "1"}, ECommandError_InvalidParameter},
      {"settings_two_args", settings, {"EdDispCmdSystem", "2"}, ECommandError_TooFewParameters},
      {"settings_offset_too_big", settings, {"EdDispCmdSystem", "2", "70000"}, ECommandError_InvalidParameter},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DispRun(*c.command, c.args), c.want);
  }
  // The last successful and rejected calls left these values.
  EXPECT_EQ(system->GetFrameDescriptor().m_FrameUpdates, 3);
  EXPECT_EQ(system->GetFrameDescriptor().m_FrameInterval, 0);
  EXPECT_EQ(system->GetFrameDescriptor().m_FrameOffset, 0);

  // Names are offered for the first argument only.
  kvl::vector<kvl::string_base<char>> offered;
  updates->help(SCommandLineInput{"CBS_SetSystemFrameUpdates EdDisp", 32}, offered);
  bool found = false;
  for (const auto& name : offered) found = found || std::string(name.c_str()) == "EdDispCmdSystem";
  EXPECT_TRUE(found);
  offered.clear();
  updates->help(SCommandLineInput{"CBS_SetSystemFrameUpdates EdDispCmdSystem 3", 43}, offered);
  EXPECT_TRUE(offered.empty());

  manager.Unregister(&DispCmdCreator, system);
}

// --- Priority script

class DispPrioSystem final : public cbs::CSystemBase {
 public:
  explicit DispPrioSystem(std::vector<const DispPrioSystem*>& log) : CSystemBase(64), m_Log(log) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override { m_Log.push_back(this); }
  std::vector<const DispPrioSystem*>& m_Log;
};
std::vector<const DispPrioSystem*> g_DispPrioLog;
cbs::CSystemBase* DispPrioCreator() { return new DispPrioSystem(g_DispPrioLog); }

TEST(SystemPriorities, ScriptReordersAtTheNextMergeOnly) {
  const std::string folder = qe::test::TestDataPath("simcore/engine/CBS/Core/data");
  ASSERT_TRUE(fs::mount(folder));
  cbs::CComponentSystemManager manager;
  const char* names[] = {"EdPrioLow", "EdPrioHigh", "EdPrioMid", "EdPrioBad", "EdPrioLate"};
  std::vector<cbs::CSystemBase*> systems;
  for (const char* n : names) systems.push_back(manager.Register(&DispPrioCreator, n));
  // Sorting is keyed to the single-call list, so the systems join both lists.
  for (int i = 0; i < 4; ++i) {
    manager.MarkSystemAsCallable(systems[i]);
    manager.MarkSystemAsCallableSystem(systems[i]);
  }

  const auto order = [&] {
    g_DispPrioLog.clear();
    manager.CallHandlers(0, cbs::Call::OnFrame, 0);
    std::vector<const cbs::CSystemBase*> out(g_DispPrioLog.begin(), g_DispPrioLog.end());
    return out;
  };
  const std::vector<const cbs::CSystemBase*> marked = {systems[0], systems[1], systems[2], systems[3]};
  EXPECT_EQ(order(), marked);

  EXPECT_TRUE(manager.LoadPriorityFromFile());
  int p = -1;
  EXPECT_TRUE(manager.TryGetPriority("EdPrioHigh", p));
  EXPECT_EQ(p, 10);
  EXPECT_TRUE(manager.TryGetPriority("EdPrioMid", p));
  EXPECT_EQ(p, 5);
  EXPECT_FALSE(manager.TryGetPriority("EdPrioBad", p)) << "a value that is no number is skipped";
  EXPECT_FALSE(manager.TryGetPriority("12", p)) << "a key that is no string is skipped";
  EXPECT_EQ(order(), marked) << "nothing is re-sorted until a system is marked";

  manager.MarkSystemAsCallable(systems[4]);
  manager.MarkSystemAsCallableSystem(systems[4]);
  EXPECT_EQ(order(), (std::vector<const cbs::CSystemBase*>{systems[1], systems[2], systems[0], systems[3], systems[4]}));

  fs::unmount(folder);
  cbs::CComponentSystemManager missing;
  EXPECT_FALSE(missing.LoadPriorityFromFile());
  for (const auto& e : manager.GetEntries()) delete e.m_System;
}

}  // namespace
