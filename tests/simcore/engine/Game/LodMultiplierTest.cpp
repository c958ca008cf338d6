#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/basekit/jobs/JobManager.h"
#include "rendercore/Postprocess/CPPManager.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "rendercore/Renderer/WindComputeRenderManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Placer/CoLodByDistance.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/CoRenderingSettings.h"
#include "simcore/engine/Scene/CTinyObjectsEx.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

// Records the game's own LOD hook calls.
class LodHost : public IGame {
 public:
  void OnSetLodMultiplier(float x, bool apply) override { m_Calls.push_back({x, apply}); }
  struct SCall {
    float m_X;
    bool m_Apply;
  };
  std::vector<SCall> m_Calls;
};

// Restores the process-wide multiplier other tests may read.
class LodMultiplierTest : public ::testing::Test {
 protected:
  void TearDown() override { CoLodByDistance::s_LodDistancesMultiplier = m_Saved; }
  float m_Saved = CoLodByDistance::s_LodDistancesMultiplier;
};

TEST_F(LodMultiplierTest, ValuesReachEveryConsumer) {
  struct Case {
    const char* name;
    float x;
    bool apply;
    float distances;
    int regenerations;
  };
  constexpr Case kCases[] = {{"below_one", 0.5f, true, 1.f, 1}, {"one", 1.f, false, 1.f, 0}, {"larger", 2.5f, true, 2.5f, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LodHost host;
    CGame game(&host);
    // A group still at 0.25 differs from every case, so each case recomputes it.
    CTinyObjectsEx group;
    group.AddLayer(10.f, 40.f, 20.f);
    CTinyObjectsEx::SetLodDistanceMultiplier(0.25f, false);
    game.SetLodMultiplier(c.x, c.apply);
    ASSERT_EQ(host.m_Calls.size(), 1u);
    EXPECT_FLOAT_EQ(host.m_Calls[0].m_X, c.x);
    EXPECT_EQ(host.m_Calls[0].m_Apply, c.apply);
    EXPECT_FLOAT_EQ(CoLodByDistance::s_LodDistancesMultiplier, c.distances);
    EXPECT_FLOAT_EQ(host.GetLodMultiplier(), c.distances);
    EXPECT_FLOAT_EQ(CVarMgr::GetFloatVar("f_dxrt_ray_range_mult", -1.f), c.x);
    // The group takes x itself, not the clamped value.
    EXPECT_FLOAT_EQ(group.GetLodDistanceMultiplier(), c.x);
    const float radius = 40.f * c.x + 22.627417f;
    EXPECT_FLOAT_EQ(group.GetLayers()[0].m_GenerationRadius, radius);
    EXPECT_FLOAT_EQ(group.GetLayers()[0].m_ReleaseRadiusSq, (radius + 1.f) * (radius + 1.f));
    EXPECT_EQ(group.GetRegenerationCount(), static_cast<std::uint32_t>(c.regenerations));
  }
}

TEST_F(LodMultiplierTest, GroupAlreadyAtTheValueIsNotRegenerated) {
  CGame game(nullptr);
  CTinyObjectsEx group;
  group.AddLayer(8.f, 0.f, 0.f);
  game.SetLodMultiplier(2.f, true);
  ASSERT_EQ(group.GetRegenerationCount(), 1u);
  game.SetLodMultiplier(2.f, true);
  EXPECT_EQ(group.GetRegenerationCount(), 1u);
}

TEST_F(LodMultiplierTest, RenderingSettingsOfEveryWorldApplyIt) {
  constexpr cbs::WorldIndex kWorlds[] = {0, 17, 63};
  std::vector<CoRenderingSettings*> settings;
  for (cbs::WorldIndex world : kWorlds) {
    cbs::GetComponentsPool().NotifyWorldCreated(world);
    CoRenderingSettings* component = CoRenderingSettings::Create(world);
    ASSERT_NE(component, nullptr);
    settings.push_back(component);
  }
  CGame game(nullptr);
  game.SetLodMultiplier(0.5f, false);
  for (CoRenderingSettings* component : settings) EXPECT_EQ(component->GetApplyCount(), 1u);
  // The component clamps as the game does.
  EXPECT_FLOAT_EQ(CoLodByDistance::s_LodDistancesMultiplier, 1.f);
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  for (CoRenderingSettings* component : settings) pool.Release(component->GetHandle());
  pool.ReleaseDestroyedObjects();
}

// A started game: the overlay pass of each drawn frame runs as a job-manager task.
class OverlayJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Game = std::make_unique<CGame>(nullptr);
    ASSERT_EQ(qe::test::StartHeadlessGame(*m_Game, "game --wd /norender /nosound -threads=1"), 0);
  }
  void TearDown() override { m_Game.reset(); }
  qe::test::ScopedWorkDir m_WorkDir{"overlayjob"};
  qe::test::AllowThreadPriority m_Priority;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(OverlayJobTest, RunsAsTaskAndJoinsWhileTheOnlyWorkerIsBusy) {
  CJobManager* jobs = CJobManager::Get();
  ASSERT_NE(jobs, nullptr);
  ASSERT_EQ(jobs->GetNumDedicatedWorkerThreads(), 1u);
  // Hold the only worker, as a long logic task would.
  static std::atomic<bool> s_Release{false};
  static std::atomic<bool> s_Started{false};
  s_Release = false;
  s_Started = false;
  jobs->RunTask(
      [](const CJobManager::CTaskParams&) {
        s_Started = true;
        while (!s_Release) std::this_thread::yield();
      },
      nullptr, 0, 200, 0, CJobManager::FTaskTarget::DEFAULT_ASYNC);
  while (!s_Started) std::this_thread::yield();
  const std::uint64_t tasksBefore = jobs->GetTasksRun();
  const std::uint32_t passesBefore = m_Game->GetOverlayPasses();
  m_Game->RenderGame();
  EXPECT_EQ(m_Game->GetOverlayPasses(), passesBefore + 1);
  EXPECT_GE(jobs->GetTasksRun(), tasksBefore + 1);
  EXPECT_FALSE(jobs->IsPortBusy(112));
  s_Release = true;
  jobs->WaitOnPort(200);
}

TEST_F(OverlayJobTest, OnlyLoadedLevelsArePreRendered) {
  CLevel loaded;
  loaded.SetLoaded();
  CLevel loading;
  m_Game->AddLevel(&loaded);
  m_Game->AddLevel(&loading);
  m_Game->RenderGame();
  m_Game->RenderGame();
  EXPECT_EQ(loaded.GetRendersIntoRecord(), 2u);
  EXPECT_EQ(loading.GetRendersIntoRecord(), 0u);
  m_Game->RemoveLevel(&loaded);
  m_Game->RemoveLevel(&loading);
}

TEST_F(OverlayJobTest, WireframeSwitchAndWindFollowEachFrame) {
  ASSERT_NE(g_pPostProcess, nullptr);
  const std::uint32_t windBefore = WindComputeRenderManager::GetPreRenderCount();
  struct Case {
    const char* name;
    bool wireframe;
    int want;
  };
  constexpr Case kCases[] = {{"on", true, 1}, {"off", false, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_pPostProcess->SetWireframe(c.wireframe);
    m_Game->RenderGame();
    int value = -1;
    ASSERT_TRUE(CVarMgr::GetDefaultVarSet()->GetInt("i_wireframe", value));
    EXPECT_EQ(value, c.want);
  }
  EXPECT_EQ(WindComputeRenderManager::GetPreRenderCount(), windBefore + 2);
  const vec3 camera = WindComputeRenderManager::GetLastCameraPosition();
  EXPECT_FLOAT_EQ(camera.x + camera.y + camera.z, 0.f);
}

}  // namespace
