#include "simcore/engine/Game/CGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/basekit/jobs/JobManager.h"
#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/PendingConsoleLines.h"
#include "simcore/engine/Game/SGameAudioSettings.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "tests/support/ExpectLog.h"

namespace {

std::atomic<long long> g_LoopNow{0};
std::atomic<long long> g_LoopStep{0};
long long LoopClock() { return g_LoopNow.fetch_add(g_LoopStep.load()); }

std::vector<std::string> g_LoopTrace;

class LoopHost : public IGame {
 public:
  void OnFrame() override {
    g_LoopTrace.push_back("host.frame");
    while (m_Gate && !m_Gate->load()) std::this_thread::yield();
  }
  void OnPostUpdate() override { g_LoopTrace.push_back("host.post"); }
  void OnFirstLogicFrame() override { ++m_FirstFrames; }
  std::atomic<bool>* m_Gate = nullptr;
  int m_FirstFrames = 0;
};

class LoopObject : public IGSObject {
 public:
  void OnFrame() override { g_LoopTrace.push_back("obj.frame"); }
  void OnPostUpdate() override { g_LoopTrace.push_back("obj.post"); }
};

void LoopFrameEnd(CRTTIObject*) { g_LoopTrace.push_back("frameEnd"); }
CRTTIVoidMethod g_LoopFrameEndMethod(static_cast<CRTTI*>(nullptr), "LoopFrameEnd", &LoopFrameEnd);

// A game built directly (no factory) with an injectable clock and no job manager.
class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_LoopTrace.clear();
    g_LoopNow = 1'000'000;
    g_LoopStep = 0;
    CGame::SetTimeSource(&LoopClock);
    CGame::SetLastTickTime(0);
    m_Host = new LoopHost();
    m_Game = std::make_unique<CGame>(m_Host);
  }
  void TearDown() override {
    m_Game.reset();
    delete m_Host;
    CGame::SetTimeSource(nullptr);
    CGame::SetLastTickTime(0);
  }
  LoopHost* m_Host = nullptr;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(GameLoopTest, ConstructionPairsAndSetsTheGlobals) {
  EXPECT_EQ(g_pGame, m_Game.get());
  EXPECT_EQ(g_pIGame, m_Host);
  EXPECT_EQ(m_Host->GetEngineGame(), m_Game.get());
  EXPECT_EQ(IGame::GetGame(), m_Host);
  m_Game.reset();
  EXPECT_EQ(g_pGame, nullptr);
  EXPECT_EQ(g_pIGame, nullptr);
}

TEST_F(GameLoopTest, AudioDefaultsWithoutSettingsFiles) {
  const SGameAudioSettings* audio = m_Game->GetAudioSettings();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->m_Channels[1], 32);
  EXPECT_EQ(audio->m_MixFrequency[1], 48000);
  EXPECT_EQ(audio->m_OutputApi[0], 6);
  EXPECT_EQ(audio->m_Quality3D[0], 2);
  EXPECT_TRUE(audio->m_EventSystemEnabled);
  for (int v : {audio->m_FxVolume, audio->m_WaveVolume, audio->m_SpeechVolume, audio->m_MovieVolume})
    EXPECT_EQ(v, 80);
  EXPECT_EQ(m_Game->GetConfigurationName(), "game.ini");
}

TEST_F(GameLoopTest, LevelsAdvanceByTheFixedStep) {
  CLevel level;
  m_Game->AddLevel(&level);
  m_Game->SetConstantTimeDeltaUs(250000);
  m_Game->UpdateLogicFrame(0);
  m_Game->UpdateLogicFrame(0);
  EXPECT_FLOAT_EQ(level.GetTime(), 0.5f);
  EXPECT_FLOAT_EQ(level.GetLastTime(), 0.25f);
  EXPECT_FLOAT_EQ(level.GetTimeDelta(), 0.25f);
}

TEST_F(GameLoopTest, CatchUpRunsElapsedIntervalsCappedAtOneHundred) {
  struct Case {
    const char* name;
    long long elapsed;
    std::uint64_t ticks;
    long long advance;
  };
  constexpr long long T = 16666;
  constexpr Case kCases[] = {
      {"three_intervals", 50000, 3, 49998},
      {"ten_seconds", 10'000'000, 100, 600 * T},
      {"under_one_interval", 10000, 0, 0},
      {"exactly_one", T, 1, T},
  };
  m_Game->SetConstantTimeDeltaUs(T);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const long long start = 5'000'000;
    CGame::SetLastTickTime(start);
    g_LoopNow = start + c.elapsed;
    const std::uint64_t before = m_Game->GetFramesCounter();
    m_Game->RunLogicFrame();
    EXPECT_EQ(m_Game->GetFramesCounter() - before, c.ticks);
    EXPECT_EQ(CGame::GetLastTickTime(), start + c.advance);
  }
}

TEST_F(GameLoopTest, CatchUpDoesNotBurstAfterTheCap) {
  m_Game->SetConstantTimeDeltaUs(16666);
  CGame::SetLastTickTime(1'000'000);
  g_LoopNow = 11'000'000;
  m_Game->RunLogicFrame();
  const std::uint64_t afterCap = m_Game->GetFramesCounter();
  m_Game->RunLogicFrame();
  EXPECT_EQ(afterCap, 100u);
  EXPECT_EQ(m_Game->GetFramesCounter(), afterCap);
}

// Calls of Compact until the one that compacts (the 16-call phase is process-wide).
int LoopCallsUntilCompaction() {
  for (int calls = 1; calls <= 16; ++calls)
    if (cbs::memory::impl::Compact()) return calls;
  return -1;
}

TEST_F(GameLoopTest, EachLogicStepCompactsOnceWhateverItsTickCount) {
  struct Case {
    const char* name;
    long long elapsed;  // microseconds behind at the step
    int steps;
  };
  // Zero, three and a hundred (capped) ticks per step all count as one step.
  constexpr Case kCases[] = {{"no_tick", 100, 5}, {"three_ticks", 50000, 3}, {"capped", 10'000'000, 1}};
  m_Game->SetConstantTimeDeltaUs(16666);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(LoopCallsUntilCompaction(), 1);  // phase aligned: the next compaction is 16 calls away
    for (int i = 0; i < c.steps; ++i) {
      CGame::SetLastTickTime(5'000'000);
      g_LoopNow = 5'000'000 + c.elapsed;
      m_Game->RunLogicFrame();
    }
    EXPECT_EQ(LoopCallsUntilCompaction(), 16 - c.steps);
  }
}

TEST_F(GameLoopTest, TheSixteenthLogicStepCompacts) {
  ASSERT_GE(LoopCallsUntilCompaction(), 1);
  for (int i = 0; i < 15; ++i) m_Game->RunLogicFrame();
  // The sixteenth step compacted: the next compaction is a full period away again.
  m_Game->RunLogicFrame();
  EXPECT_EQ(LoopCallsUntilCompaction(), 16);
}

TEST_F(GameLoopTest, FirstConstantStepFrameOnlySetsTheReference) {
  m_Game->SetConstantTimeDeltaUs(16666);
  g_LoopNow = 3'000'000;
  m_Game->RunLogicFrame();
  EXPECT_EQ(m_Game->GetFramesCounter(), 0u);
  EXPECT_EQ(CGame::GetLastTickTime(), 3'000'000);
  EXPECT_EQ(m_Host->m_FirstFrames, 1);
  m_Game->RunLogicFrame();
  EXPECT_EQ(m_Host->m_FirstFrames, 1);
}

TEST_F(GameLoopTest, PacedModeRunsOneTickAndWaitsOutTheInterval) {
  m_Game->SetConstantTimeDeltaUs(10000);
  m_Game->SetGameplayRecording(true);
  CGame::SetLastTickTime(1'000'000);
  g_LoopNow = 1'000'000 + 500'000;  // far behind: paced mode still runs one tick
  g_LoopStep = 1000;
  m_Game->RunLogicFrame();
  EXPECT_EQ(m_Game->GetFramesCounter(), 1u);
  EXPECT_GE(CGame::GetLastTickTime(), 1'500'000);

  const long long reference = CGame::GetLastTickTime();
  g_LoopNow = reference;  // on time: the wait runs out the rest of the interval
  m_Game->RunLogicFrame();
  EXPECT_EQ(m_Game->GetFramesCounter(), 2u);
  EXPECT_GE(CGame::GetLastTickTime(), reference + 10000);
}

TEST_F(GameLoopTest, TickCallsHostLevelAndFrameEndInOrder) {
  CLevel level;
  m_Game->AddLevel(&level);
  auto object = std::make_unique<LoopObject>();
  CGSObject engine(object.get());
  engine.SetLevel(&level, true);
  object->EnableOnFrameHandler(1, false);
  object->EnableOnPostUpdateHandler(1, false);
  m_Game->CallOnFrameEnd(object.get(), &g_LoopFrameEndMethod);
  m_Game->UpdateLogicFrame(0);
  EXPECT_EQ(g_LoopTrace,
            (std::vector<std::string>{"host.frame", "obj.frame", "obj.post", "host.post", "frameEnd"}));

  g_LoopTrace.clear();
  m_Game->SetSimulate(false);
  m_Game->UpdateLogicFrame(0);
  // The level still gets its update; the host game hears nothing.
  EXPECT_EQ(std::count(g_LoopTrace.begin(), g_LoopTrace.end(), "host.frame"), 0);
  EXPECT_EQ(std::count(g_LoopTrace.begin(), g_LoopTrace.end(), "host.post"), 0);
  object->UnregisterInTimeHandlerManager();
  engine.SetLevel(nullptr, false);
}

TEST_F(GameLoopTest, BackgroundLevelsAreLeftOutOfTheTick) {
  CLevel background;
  CLevel other;
  m_Game->AddLevel(&background);
  m_Game->AddLevel(&other);
  auto object = std::make_unique<LoopObject>();
  CGSObject engine(object.get());
  engine.SetLevel(&background, true);
  object->EnableOnFrameHandler(1, false);

  m_Game->SetBackgroundRendering(true, &background, nullptr, false, false, 2);
  EXPECT_TRUE(m_Game->IsBackgroundRender());
  EXPECT_TRUE(m_Host->IsBackgroundRender());
  EXPECT_FALSE(LoopHost().IsBackgroundRender());  // no engine object
  EXPECT_EQ(m_Game->GetBackgroundFrameBudget(), 5);  // below 6 becomes 5
  EXPECT_TRUE(m_Game->IsBackgroundLevel(&background));
  EXPECT_FALSE(m_Game->IsBackgroundLevel(&other));
  // Asking again for the state already set changes nothing, not even the levels.
  m_Game->SetBackgroundRendering(true, &other, nullptr, false, false, 50);
  EXPECT_TRUE(m_Game->IsBackgroundLevel(&background));
  EXPECT_EQ(m_Game->GetBackgroundFrameBudget(), 5);

  m_Game->UpdateLogicFrame(0);
  EXPECT_EQ(std::count(g_LoopTrace.begin(), g_LoopTrace.end(), "obj.frame"), 0);
  // A step renders through the background path, never the normal one.
  m_Game->RunFrameStep();
  EXPECT_EQ(m_Game->GetRenderedFrames(), 0u);

  // Ending the game switches it off: the level is updated again.
  m_Game->ExitGame();
  EXPECT_FALSE(m_Game->IsBackgroundRender());
  EXPECT_FALSE(m_Game->IsBackgroundLevel(&background));
  g_LoopTrace.clear();
  m_Game->UpdateLogicFrame(0);
  EXPECT_EQ(std::count(g_LoopTrace.begin(), g_LoopTrace.end(), "obj.frame"), 1);
  object->UnregisterInTimeHandlerManager();
  engine.SetLevel(nullptr, false);
}

TEST_F(GameLoopTest, FrameEndCallsAreDeduplicatedAndMarkTheirObject) {
  auto object = std::make_unique<LoopObject>();
  CGSObject engine(object.get());
  m_Game->CallOnFrameEnd(object.get(), nullptr);
  EXPECT_EQ(engine.GetGSOFlags() & gso::kInFrameEndTable, 0u);
  m_Game->CallOnFrameEnd(object.get(), &g_LoopFrameEndMethod);
  m_Game->CallOnFrameEnd(object.get(), &g_LoopFrameEndMethod);
  EXPECT_EQ(m_Game->GetFrameEndCount(), 1u);
  EXPECT_NE(engine.GetGSOFlags() & gso::kInFrameEndTable, 0u);
  m_Game->UpdateLogicFrame(0);
  EXPECT_EQ(m_Game->GetFrameEndCount(), 0u);
  EXPECT_EQ(engine.GetGSOFlags() & gso::kInFrameEndTable, 0u);
  EXPECT_EQ(std::count(g_LoopTrace.begin(), g_LoopTrace.end(), "frameEnd"), 1);
}

// A call that registers itself again is kept for the next tick (it used to be matched as a
// duplicate of its own, about-to-be-freed entry and lost).
TEST_F(GameLoopTest, FrameEndCallThatReRegistersItselfIsKept) {
  static CGame* s_Game = nullptr;
  static int s_Runs = 0;
  s_Game = m_Game.get();
  s_Runs = 0;
  static CRTTIVoidMethod s_Again(static_cast<CRTTI*>(nullptr), "Again", [](CRTTIObject* o) {
    ++s_Runs;
    if (s_Runs < 3) s_Game->CallOnFrameEnd(static_cast<IGSObject*>(o), &s_Again);
  });
  auto object = std::make_unique<LoopObject>();
  CGSObject engine(object.get());
  m_Game->CallOnFrameEnd(object.get(), &s_Again);
  for (int i = 0; i < 5; ++i) m_Game->UpdateLogicFrame(0);
  EXPECT_EQ(s_Runs, 3);
  EXPECT_EQ(engine.GetGSOFlags() & gso::kInFrameEndTable, 0u);
}

TEST_F(GameLoopTest, FrameEndCallCancelledByAnEarlierOneDoesNotRun) {
  static CGame* s_Game = nullptr;
  static IGSObject* s_Victim = nullptr;
  s_Game = m_Game.get();
  static CRTTIVoidMethod s_Cancel(static_cast<CRTTI*>(nullptr), "Cancel",
                                  [](CRTTIObject*) { s_Game->RemoveFromFrameEnd(s_Victim); });
  auto canceller = std::make_unique<LoopObject>();
  auto victim = std::make_unique<LoopObject>();
  CGSObject e1(canceller.get());
  CGSObject e2(victim.get());
  s_Victim = victim.get();
  m_Game->CallOnFrameEnd(canceller.get(), &s_Cancel);
  m_Game->CallOnFrameEnd(victim.get(), &g_LoopFrameEndMethod);
  m_Game->UpdateLogicFrame(0);
  EXPECT_EQ(std::count(g_LoopTrace.begin(), g_LoopTrace.end(), "frameEnd"), 0);
}

TEST_F(GameLoopTest, SlashLinesAreDroppedByTheTick) {
  CPendingConsoleLines lines;
  lines.Add("/never handled");
  CGame::SetPendingConsoleLines(&lines);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    m_Game->UpdateLogicFrame(0);
  }
  CGame::SetPendingConsoleLines(nullptr);
  EXPECT_EQ(lines.Size(), 0u);
}

TEST_F(GameLoopTest, ClosedWindowPostsQuitWithoutStartingLogic) {
  m_Game->ExitGame();
  m_Game->RunFrameStep();
  EXPECT_TRUE(m_Game->IsQuitPosted());
  EXPECT_EQ(m_Game->GetLogicFramesStarted(), 0u);
  EXPECT_EQ(m_Game->GetRenderedFrames(), 0u);
}

// With a worker running the logic, each step's render happens while that step's logic frame
// runs: render k sees exactly k-1 finished logic frames, and a step that finds the logic
// still in flight renders nothing.
TEST_F(GameLoopTest, LogicRunsOneFrameAheadOfRendering) {
  ASSERT_NE(CJobManager::Create(1, true), nullptr);
  std::atomic<bool> gate{false};
  m_Host->m_Gate = &gate;

  m_Host->Main();
  EXPECT_EQ(m_Game->GetLogicFramesStarted(), 1u);
  EXPECT_EQ(m_Game->GetRenderedFrames(), 1u);
  EXPECT_EQ(m_Game->GetLogicDoneAtLastRender(), 0u);
  EXPECT_TRUE(m_Game->IsLogicInFlight());

  m_Host->Main();  // logic 1 still held: no second logic frame, no render
  EXPECT_EQ(m_Game->GetLogicFramesStarted(), 1u);
  EXPECT_EQ(m_Game->GetRenderedFrames(), 1u);

  gate = true;
  m_Host->WaitForPipelineThreads();
  EXPECT_FALSE(m_Game->IsLogicInFlight());
  gate = false;
  m_Host->Main();
  EXPECT_EQ(m_Game->GetLogicFramesStarted(), 2u);
  EXPECT_EQ(m_Game->GetRenderedFrames(), 2u);
  EXPECT_EQ(m_Game->GetLogicDoneAtLastRender(), 1u);

  gate = true;
  m_Host->WaitForPipelineThreads();
  EXPECT_EQ(m_Game->GetLogicFramesDone(), 2u);
  CJobManager::Destroy();
}

}  // namespace
