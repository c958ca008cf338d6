#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/AI/SyncActions/BehaviorPlaceManager.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Audio/HighLevel/AudioJob.h"
#include "simcore/engine/Audio/HighLevel/CVideoDecodeManager.h"
#include "simcore/engine/CBS/Light/CEnvprobeMgr.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/EngineJobs.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/LLAI/CLocomotionManager.h"
#include "simcore/engine/Levels/CTimeManager.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/Scene/CVoxelizerRuntimeMgr.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

class EngineCoreStartupTest : public ::testing::Test {
 protected:
  void Start() {
    m_Game = std::make_unique<CGame>(&m_Host);
    ASSERT_EQ(qe::test::StartHeadlessGame(*m_Game, "game --wd /norender /nosound -threads=2"), 0);
  }

  qe::test::AllowThreadPriority m_Priority;
  qe::test::ScopedWorkDir m_WorkDir{"enginecore"};
  IGame m_Host;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(EngineCoreStartupTest, ServicesExistAfterStartAndAreGoneAfterTeardown) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Start();
    // Step 8: batch size and both jobs, distinct, on the game's job manager.
    EXPECT_EQ(enginejobs::GetMeshPrerenderBatchSize(), 48u);
    const std::uint32_t meshJob = enginejobs::GetMeshPrerenderJob();
    const std::uint32_t audioJob = enginejobs::GetAudioJob();
    EXPECT_NE(meshJob, 0u);
    EXPECT_NE(audioJob, 0u);
    EXPECT_NE(meshJob, audioJob);
    // Steps 9 and 11.
    EXPECT_NE(g_game_timer, nullptr);
    EXPECT_NE(CEnvprobeMgr::Get(), nullptr);
    EXPECT_NE(CVoxelizerRuntimeMgr::Get(), nullptr);
    EXPECT_TRUE(g_VideoDecodeManager.IsStarted());
    // Step 14, read through the host's interface.
    ASSERT_NE(m_Host.GetLocomotionManager(), nullptr);
    EXPECT_EQ(m_Host.GetLocomotionManager()->GetLppHandle(), nullptr);
    EXPECT_NE(m_Host.GetBehaviorPlaceManager(), nullptr);
    EXPECT_TRUE(Anim::CAnimFileManager::GetInstance().IsInitialized());

    m_Game.reset();
    EXPECT_EQ(g_game_timer, nullptr);
    EXPECT_EQ(CEnvprobeMgr::Get(), nullptr);
    EXPECT_EQ(CVoxelizerRuntimeMgr::Get(), nullptr);
    EXPECT_FALSE(g_VideoDecodeManager.IsStarted());
    EXPECT_EQ(enginejobs::GetMeshPrerenderJob(), 0u);
  }
}

TEST_F(EngineCoreStartupTest, ExistingSingletonsAreKept) {
  CTimeManager* timer = new CTimeManager();
  g_game_timer = timer;
  CEnvprobeMgr* probes = CEnvprobeMgr::Create();
  CVoxelizerRuntimeMgr* voxels = CVoxelizerRuntimeMgr::Create();
  Start();
  EXPECT_EQ(g_game_timer, timer);
  EXPECT_EQ(CEnvprobeMgr::Get(), probes);
  EXPECT_EQ(CVoxelizerRuntimeMgr::Get(), voxels);
  // A second start-up on the same game keeps its managers too.
  LLAI::ILocomotionManager* locomotion = m_Game->GetLocomotionManager();
  m_Game->InitializeEngine();
  EXPECT_EQ(m_Game->GetLocomotionManager(), locomotion);
  EXPECT_EQ(g_game_timer, timer);
  m_Game.reset();
}

TEST_F(EngineCoreStartupTest, RegisteredJobsRunOnTheJobManager) {
  Start();
  CJobManager* jobs = CJobManager::Get();
  ASSERT_NE(jobs, nullptr);
  // Registering again for the same manager keeps the ids.
  const std::uint32_t meshJob = enginejobs::GetMeshPrerenderJob();
  ASSERT_TRUE(enginejobs::RegisterEngineJobs(*jobs));
  EXPECT_EQ(enginejobs::GetMeshPrerenderJob(), meshJob);

  const std::uint32_t batchesBefore = CMesh::PrerenderBatchesRun().load();
  const std::uint32_t audioBefore = Audio::AudioJobRuns().load();
  int elements[4] = {};
  constexpr std::uint32_t kPort = 210;
  jobs->RunJobsInternal(meshJob, elements, 4, kPort, 0, CJobManager::FJobTarget::DEFAULT_ASYNC);
  jobs->RunJobsInternal(meshJob, nullptr, 0, kPort, 0, CJobManager::FJobTarget::DEFAULT_ASYNC);
  jobs->RunJobsInternal(enginejobs::GetAudioJob(), nullptr, 0, kPort, 0, CJobManager::FJobTarget::DEFAULT_ASYNC);
  jobs->WaitOnPort(kPort);
  // The empty batch counts nothing.
  EXPECT_EQ(CMesh::PrerenderBatchesRun().load(), batchesBefore + 1);
  EXPECT_EQ(Audio::AudioJobRuns().load(), audioBefore + 1);
  m_Game.reset();
}

TEST(AudioJob, RunsUnderTheAudioThreadContextAndRestoresIt) {
  Audio::EventSystem system;
  Audio::EventSystem* saved = g_pAudioEventSystem;
  g_pAudioEventSystem = &system;
  g_ThreadContextManager.SetThreadContext(2);
  const std::uint32_t before = Audio::AudioJobRuns().load();
  Audio::AudioJob(CJobManager::CJobParams{nullptr, 0, 0, 0});
  EXPECT_EQ(Audio::AudioJobRuns().load(), before + 1);
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 2u);
  // Without an event system there is no work.
  g_pAudioEventSystem = nullptr;
  Audio::AudioJob(CJobManager::CJobParams{nullptr, 0, 0, 0});
  EXPECT_EQ(Audio::AudioJobRuns().load(), before + 1);
  g_pAudioEventSystem = saved;
  g_ThreadContextManager.SetThreadContext(0);
}

TEST(EngineJobs, BatchSizeZeroIsOne) {
  enginejobs::SetMeshPrerenderBatchSize(0);
  EXPECT_EQ(enginejobs::GetMeshPrerenderBatchSize(), 1u);
  enginejobs::SetMeshPrerenderBatchSize(48);
}

}  // namespace
