#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/sys/FrameProfile.h"
#include "platform/basekit/thread/ThreadContextData.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "platform/modkit/CWorkshop.h"
#include "platform/win32/Window.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/RendererStartup.h"
#include "simcore/engine/Audio/HighLevel/AudioJob.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/EngineJobs.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Input/CNewInputManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/RmlBridge/RmluiImplCEngine.h"
#include "simcore/engine/Scene/CMesh.h"

namespace {

// The step's clock: moved by the test only.
std::atomic<long long> g_FsNow{0};
long long FsClock() { return g_FsNow.load(); }

class FsHost : public IGame {
 public:
  void OnFrame() override {
    m_PipelinedInLogic = g_ThreadContextManager.IsFramePipeliningEnabled(1);
    while (m_Gate && !m_Gate->load()) std::this_thread::yield();
  }
  std::atomic<bool>* m_Gate = nullptr;
  bool m_PipelinedInLogic = false;
};

class FrameStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_FsNow = 5'000'000;
    CGame::SetTimeSource(&FsClock);
    CGame::SetLastTickTime(0);
    g_ThreadContextManager.EnableFramePipelining(false);
    m_Host = std::make_unique<FsHost>();
    m_Game = std::make_unique<CGame>(m_Host.get());
    // Nothing is written to the settings file from a test.
    m_Game->GetVideoSettingsMutable()->SetIsSavingEnabled(false);
  }
  void TearDown() override {
    if (m_Gate) {
      *m_Gate = true;
      m_Game->WaitForPipelineThreads();
    }
    m_Game.reset();
    m_Host.reset();
    if (m_OwnsJobs) CJobManager::Destroy();
    CGame::SetTimeSource(nullptr);
    CGame::SetLastTickTime(0);
    EXPECT_FALSE(g_ThreadContextManager.IsFramePipeliningEnabled(1));
  }
  // A worker runs the logic; the host's frame holds it until the gate opens.
  void StartHeldLogic() {
    ASSERT_NE(CJobManager::Create(1, true), nullptr);
    m_OwnsJobs = true;
    m_Gate = std::make_unique<std::atomic<bool>>(false);
    m_Host->m_Gate = m_Gate.get();
  }
  void ReleaseLogic() {
    *m_Gate = true;
    m_Game->WaitForPipelineThreads();
    *m_Gate = false;
  }

  std::unique_ptr<FsHost> m_Host;
  std::unique_ptr<CGame> m_Game;
  std::unique_ptr<std::atomic<bool>> m_Gate;
  bool m_OwnsJobs = false;
};

TEST_F(FrameStepTest, StepWithTheLogicInFlightOnlyPumpsAndYields) {
  StartHeldLogic();
  RmluiImplCEngine* overlay = RmluiImplCEngine::Prepare();
  ASSERT_TRUE(overlay->InitPackage(640, 480, "unknow"));
  m_Game->RunFrameStep();
  ASSERT_TRUE(m_Game->IsLogicInFlight());
  const std::uint64_t rendered = m_Game->GetRenderedFrames();
  const std::uint64_t syncs = m_Game->GetFrameSyncs();
  const int overlayFrames = overlay->GetFramesRun();
  const frame_profile::SCounts profile = frame_profile::get_counts();
  CVideoSettings* video = m_Game->GetVideoSettingsMutable();
  video->SetChanged(true);
  int told = 0;
  video->AddListener([&](std::uint32_t) { ++told; });

  m_Game->RunFrameStep();
  EXPECT_EQ(m_Game->GetRenderedFrames(), rendered);
  EXPECT_EQ(m_Game->GetFrameSyncs(), syncs);
  EXPECT_EQ(overlay->GetFramesRun(), overlayFrames);
  EXPECT_NE(video->GetDirtyFlags(), 0u);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(frame_profile::get_counts().m_RenderBegins, profile.m_RenderBegins);
  EXPECT_EQ(m_Game->GetLogicFramesStarted(), 1u);

  ReleaseLogic();
  m_Game->RunFrameStep();
  EXPECT_EQ(m_Game->GetRenderedFrames(), rendered + 1);
  EXPECT_EQ(m_Game->GetFrameSyncs(), syncs + 1);
  EXPECT_EQ(overlay->GetFramesRun(), overlayFrames + 1);
  EXPECT_EQ(video->GetDirtyFlags(), 0u);
  EXPECT_EQ(told, 1);
  const frame_profile::SCounts after = frame_profile::get_counts();
  EXPECT_EQ(after.m_RenderBegins, profile.m_RenderBegins + 1);
  EXPECT_EQ(after.m_RenderEnds, after.m_RenderBegins);
  EXPECT_GT(after.m_GpuReports, profile.m_GpuReports);
  RmluiImplCEngine::Destroy();
}

// Audio runs again after more than 33,000 us without a pump, also while the logic is busy;
// a clock that steps back restarts the interval.
TEST_F(FrameStepTest, AudioIsPumpedAtLeastEvery33Milliseconds) {
  StartHeldLogic();
  m_Game->RunFrameStep();  // pumps before starting the logic
  ASSERT_TRUE(m_Game->IsLogicInFlight());
  EXPECT_EQ(m_Game->GetAudioPumps(), 1u);
  EXPECT_EQ(m_Game->GetLastAudioPump(), 5'000'000);
  struct Case {
    const char* name;
    long long now;
    std::uint64_t pumps;
    long long lastPump;
  };
  constexpr Case kCases[] = {
      {"under_the_interval", 5'020'000, 1, 5'000'000},
      {"exactly_33000", 5'033'000, 1, 5'000'000},
      {"past_33000", 5'033'001, 2, 5'033'001},
      {"just_after", 5'040'000, 2, 5'033'001},
      {"clock_back", 4'000'000, 2, 4'000'000},
      {"33000_after_the_reset", 4'033'000, 2, 4'000'000},
      {"past_it", 4'050'000, 3, 4'050'000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_FsNow = c.now;
    m_Game->RunFrameStep();
    EXPECT_TRUE(m_Game->IsLogicInFlight());
    EXPECT_EQ(m_Game->GetAudioPumps(), c.pumps);
    EXPECT_EQ(m_Game->GetLastAudioPump(), c.lastPump);
  }
}

// The pump reaches the audio event system's job through the job manager.
TEST_F(FrameStepTest, AudioPumpRunsTheRegisteredAudioJob) {
  ASSERT_NE(CJobManager::Create(1, true), nullptr);
  m_OwnsJobs = true;
  ASSERT_TRUE(enginejobs::RegisterEngineJobs(*CJobManager::Get()));
  Audio::EventSystem system;
  Audio::EventSystem* previous = g_pAudioEventSystem;
  g_pAudioEventSystem = &system;
  const std::uint32_t runs = Audio::AudioJobRuns().load();
  m_Game->RunFrameStep();
  m_Game->WaitForPipelineThreads();
  Audio::WaitForAudioJobs();
  EXPECT_EQ(Audio::AudioJobRuns().load(), runs + 1);
  g_pAudioEventSystem = previous;
  enginejobs::ResetEngineJobs();
  EXPECT_EQ(Audio::AudioJobId().load(), 0u);
}

// The manager follows the request only at the end of a step that started a logic task, with
// the host's thread context as it was; that task still ran unpipelined.
TEST_F(FrameStepTest, PipeliningSwitchesAtTheEndOfTheStep) {
  g_ThreadContextManager.SetThreadContext(5);
  ASSERT_TRUE(m_Game->IsFramePipeliningRequested());
  m_Game->RunFrameStep();
  EXPECT_FALSE(m_Game->WasLogicTaskPipelined());
  EXPECT_FALSE(m_Host->m_PipelinedInLogic);
  EXPECT_TRUE(g_ThreadContextManager.IsFramePipeliningEnabled(1));
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 5u);

  m_Game->RunFrameStep();
  EXPECT_TRUE(m_Game->WasLogicTaskPipelined());
  EXPECT_TRUE(m_Host->m_PipelinedInLogic);

  m_Host->EnableFramePipelining(false);
  EXPECT_TRUE(g_ThreadContextManager.IsFramePipeliningEnabled(1));  // not before the step
  m_Game->RunFrameStep();
  EXPECT_FALSE(m_Game->WasLogicTaskPipelined());
  EXPECT_FALSE(g_ThreadContextManager.IsFramePipeliningEnabled(1));
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 5u);
  g_ThreadContextManager.SetThreadContext(0);
}

TEST_F(FrameStepTest, RequestIsNotAppliedWhileTheLogicIsInFlight) {
  StartHeldLogic();
  m_Game->EnableFramePipelining(false);
  m_Game->RunFrameStep();
  ASSERT_TRUE(m_Game->IsLogicInFlight());
  m_Game->EnableFramePipelining(true);
  m_Game->RunFrameStep();
  EXPECT_FALSE(g_ThreadContextManager.IsFramePipeliningEnabled(1));
  ReleaseLogic();
  m_Game->RunFrameStep();
  EXPECT_FALSE(m_Game->WasLogicTaskPipelined());
  EXPECT_TRUE(g_ThreadContextManager.IsFramePipeliningEnabled(1));
}

TEST_F(FrameStepTest, DestroyedWindowQuitsBeforeLogicSettingsAndRender) {
  CWorkshop::CreateInstance();
  m_Game->GetVideoSettingsMutable()->SetChanged(true);
  m_Game->ExitGame();
  m_Game->RunFrameStep();
  EXPECT_TRUE(m_Game->IsQuitPosted());
  EXPECT_EQ(CWorkshop::GetInstancePtr(), nullptr);
  EXPECT_EQ(m_Game->GetLogicFramesStarted(), 0u);
  EXPECT_EQ(m_Game->GetRenderedFrames(), 0u);
  EXPECT_EQ(m_Game->GetFrameSyncs(), 0u);
  EXPECT_NE(m_Game->GetVideoSettingsMutable()->GetDirtyFlags(), 0u);
  // The quit waits in the queue for the host; the game takes it back when it goes.
  m_Game.reset();
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, win32::kWmQuit, win32::kWmQuit, 0));
}

// WM_QUIT ends the pump at once, undispatched; what follows waits for the next step.
TEST_F(FrameStepTest, QuitStopsThePumpAndLaterMessagesWait) {
  PostQuitMessage(3);
  PostMessageA(nullptr, 0x0400, 0, 0);
  m_Game->RunFrameStep();
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, 0));
  EXPECT_EQ(msg.message, 0x0400u);
  m_Game->RunFrameStep();
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, 0));
}

TEST_F(FrameStepTest, LatencyMarkersAndTheWindowReleaseReachTheRenderer) {
  const bool hadRenderer = g_pRenderer != nullptr;
  ASSERT_EQ(r_Initialize(SRendererStartupArgs{}), 1);
  g_pRenderer->InitializeMainOutput(reinterpret_cast<HWND__*>(0x1000));
  const std::uint64_t frame = g_pRenderer->GetCurrentFrameIndex();
  const std::uint64_t marks = RendererAPI::GetLatencyFrameMarkCount();
  m_Game->RunFrameStep();
  EXPECT_EQ(RendererAPI::GetLastLatencyFrameStart(), frame);
  EXPECT_EQ(RendererAPI::GetLatencyFrameMarkCount(), marks + (frame > 0 ? 2u : 1u));
  if (frame > 0) {
    EXPECT_EQ(RendererAPI::GetLastLatencyFrameStop(), frame - 1);
  }

  m_Game->ExitGame();
  m_Game->RunFrameStep();
  EXPECT_TRUE(m_Game->IsQuitPosted());
  EXPECT_EQ(g_pRenderer->GetMainOutputWindow(), nullptr);
  if (!hadRenderer) r_Shutdown();
}

TEST_F(FrameStepTest, CursorHideIsAppliedBeforeTheLogic) {
  CNewInputManager input;
  CNewInputManager* previous = g_pNewInputManager;
  g_pNewInputManager = &input;
  // The display count is process-wide: read it, and give it back afterwards.
  const int before = ShowCursor(1) - 1;
  ShowCursor(0);
  input.RequestCursorHide();
  m_Game->RunFrameStep();
  EXPECT_FALSE(input.IsCursorHideRequested());
  int count = ShowCursor(0) + 1;
  ShowCursor(1);
  EXPECT_LT(count, 0);  // hidden
  while (count < before) count = ShowCursor(1);
  g_pNewInputManager = previous;
}

// Applied settings are saved once, unless saving is off or a command-line override waits.
TEST_F(FrameStepTest, AppliedVideoSettingsAreSavedUnlessAnOverrideIsPending) {
  const std::filesystem::path previous = std::filesystem::current_path();
  char pattern[] = "/tmp/qe_framestep_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::filesystem::current_path(pattern);
  std::filesystem::create_directories("out/Settings");
  const std::string file = m_Game->GetVideoSettingsFile();
  CVideoSettings* video = m_Game->GetVideoSettingsMutable();
  struct Case {
    const char* name;
    bool saveAllowed;
    std::int32_t pendingLevel;
    bool written;
  };
  constexpr Case kCases[] = {
      {"saving_off", false, -1, false},
      {"override_pending", true, 2, false},
      {"saved", true, -1, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    video->SetIsSavingEnabled(c.saveAllowed);
    video->SetPendingLevel(c.pendingLevel);
    video->SetChanged(true);
    m_Game->RunFrameStep();
    EXPECT_EQ(video->GetDirtyFlags(), 0u);
    EXPECT_EQ(std::filesystem::exists(file), c.written);
    EXPECT_EQ(video->IsChanged(), !c.written);
  }
  // Nothing changed since: the next step writes nothing.
  std::filesystem::remove(file);
  m_Game->RunFrameStep();
  EXPECT_FALSE(std::filesystem::exists(file));
  video->SetPendingLevel(-1);
  video->SetIsSavingEnabled(false);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
}

struct FsNode : CThreadContextDataNode<1, 0> {
  int copies = 0;
  void Copy() override { ++copies; }
};

// The partial form (background rendering) copies nothing to the render side and runs no
// level render phase; both forms run with the thread context cleared and restore it.
TEST_F(FrameStepTest, SyncFramePhaseFullAndPartial) {
  CLevel level;
  m_Game->AddLevel(&level);
  FsNode node;
  node.MarkChanged();
  (new CMesh())->ThreadContextSyncDeleteThis();
  g_ThreadContextManager.SetThreadContext(2);
  const frame_profile::SCounts profile = frame_profile::get_counts();

  m_Game->SyncFramePhase(false);
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 2u);
  EXPECT_EQ(node.copies, 0);
  EXPECT_EQ(level.GetRenderSyncs(), 0u);
  EXPECT_EQ(CMesh::GetThreadContextSyncTrashCount(), 1u);

  m_Game->SyncFramePhase(true);
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 2u);
  EXPECT_EQ(node.copies, 1);
  EXPECT_EQ(level.GetRenderSyncs(), 1u);
  EXPECT_EQ(CMesh::GetThreadContextSyncTrashCount(), 0u);
  EXPECT_EQ(m_Game->GetFrameSyncs(), 2u);
  EXPECT_EQ(m_Game->GetFullFrameSyncs(), 1u);
  const frame_profile::SCounts after = frame_profile::get_counts();
  EXPECT_EQ(after.m_SynchroBegins, profile.m_SynchroBegins + 2);
  EXPECT_EQ(after.m_SynchroEnds, profile.m_SynchroEnds + 2);
  g_ThreadContextManager.SetThreadContext(0);
  m_Game->RemoveLevel(&level);
}

TEST(VideoSettingsListeners, DeadOnesGoAndLateOnesJoinAfterTheNotification) {
  CVideoSettings video;
  std::vector<int> calls;
  std::uint32_t second = 0;
  video.AddListener([&](std::uint32_t flags) {
    calls.push_back(1);
    EXPECT_EQ(flags, 6u);
    video.RemoveListener(second);
    video.AddListener([&](std::uint32_t) { calls.push_back(3); });
  });
  second = video.AddListener([&](std::uint32_t) { calls.push_back(2); });
  video.NotifyListeners(6);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(video.GetListenerCount(), 2u);
  calls.clear();
  video.NotifyListeners(6);
  EXPECT_EQ(calls.front(), 1);
  EXPECT_EQ(calls[1], 3);
}

}  // namespace
