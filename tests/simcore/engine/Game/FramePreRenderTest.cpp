#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rendercore/Renderer/CBaseCamera.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/SVideoSettings.h"
#include "rendercore/Renderer/WindComputeRenderManager.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/Game/CCountersSystem.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Levels/CLevel.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

// The reported device and the renderer records, restored whatever a test changed.
class FramePreRenderApiScope {
 public:
  FramePreRenderApiScope() {
    RendererAPI::RGetDeviceInfo(m_Saved);
    RendererAPI::ResetRecords();
  }
  ~FramePreRenderApiScope() {
    RendererAPI::SetDeviceInfo(m_Saved);
    RendererAPI::ResetRecords();
  }
  FramePreRenderApiScope(const FramePreRenderApiScope&) = delete;
  FramePreRenderApiScope& operator=(const FramePreRenderApiScope&) = delete;

  static void ReportRayTracing(bool on) {
    RendererAPI::SDeviceInfo device;
    RendererAPI::RGetDeviceInfo(device);
    device.m_Capabilities = on ? RendererAPI::SDeviceInfo::kCapRayTracing : 0u;
    RendererAPI::SetDeviceInfo(device);
  }

 private:
  RendererAPI::SDeviceInfo m_Saved;
};

class FramePreRenderHost : public IGame {};

class FramePreRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Game = std::make_unique<CGame>(&m_Host);
    ASSERT_EQ(qe::test::StartHeadlessGame(*m_Game, "game --wd /norender /nosound /nolightfx -threads=2", true), 0);
    RendererAPI::ResetRecords();
  }
  void TearDown() override {
    for (CLevel* level : m_Added) m_Game->RemoveLevel(level);
    m_Game.reset();
  }
  // A loaded level whose render-side camera stands at `position` (no camera when null).
  CLevel& AddLoadedLevel(CBaseCamera* camera) {
    m_Levels.push_back(std::make_unique<CLevel>());
    CLevel& level = *m_Levels.back();
    level.SetLoaded();
    level.SetCurrentCamera(camera, true);
    m_Game->AddLevel(&level);
    m_Added.push_back(&level);
    return level;
  }

  qe::test::ScopedWorkDir m_WorkDir{"frameprerender"};
  qe::test::AllowThreadPriority m_Priority;
  FramePreRenderApiScope m_Api;
  FramePreRenderHost m_Host;
  std::unique_ptr<CGame> m_Game;
  std::vector<std::unique_ptr<CLevel>> m_Levels;
  std::vector<CLevel*> m_Added;
};

TEST_F(FramePreRenderTest, RayTracingStepsFollowTheDeviceAndTheCamera) {
  struct Case {
    const char* name;
    bool rayTracing;
    bool camera;
    std::vector<int> want;
  };
  const Case kCases[] = {
      {"no_ray_tracing", false, true, {}},
      {"ray_tracing_with_camera", true, true, {17, 24, 19}},
      {"ray_tracing_without_camera", true, false, {24, 19}},
  };
  CBaseCamera camera;
  camera.SetPosition(vec3(1.f, 2.f, 3.f));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CLevel& level = AddLoadedLevel(c.camera ? &camera : nullptr);
    FramePreRenderApiScope::ReportRayTracing(c.rayTracing);
    RendererAPI::ResetRecords();
    m_Host.RenderGame();
    EXPECT_EQ(RendererAPI::GetDxrtCommands(), c.want);
    // The wind is prepared around the frame's camera, the origin without one.
    const vec3 wind = WindComputeRenderManager::GetLastCameraPosition();
    EXPECT_FLOAT_EQ(wind.x, c.camera ? 1.f : 0.f);
    EXPECT_FLOAT_EQ(wind.z, c.camera ? 3.f : 0.f);
    EXPECT_EQ(level.GetRendersIntoRecord(), 1u);
    m_Game->RemoveLevel(&level);
  }
}

TEST_F(FramePreRenderTest, DrawnFrameKeepsTheRenderersOrder) {
  ASSERT_NE(g_pRenderer, nullptr);
  CLevel& loading = AddLoadedLevel(nullptr);
  CLevel unloaded;
  m_Game->AddLevel(&unloaded);
  m_Added.push_back(&unloaded);
  const std::uint64_t begun = g_pRenderer->GetBegunFrames();
  const std::uint64_t ended = g_pRenderer->GetEndedFrames();
  const std::uint64_t requests = g_pRenderer->GetExecutedRequests();
  const std::uint64_t presented = g_pRenderer->GetCurrentFrameIndex();
  m_Host.RenderGame();
  EXPECT_EQ(g_pRenderer->GetBegunFrames(), begun + 1);
  EXPECT_EQ(g_pRenderer->GetExecutedRequests(), requests + 1);
  EXPECT_EQ(g_pRenderer->GetEndedFrames(), ended + 1);
  EXPECT_EQ(g_pRenderer->GetCurrentFrameIndex(), presented + 1);
  // Command 1 before the back-buffer work is joined, 0 after it.
  EXPECT_EQ(RendererAPI::GetCommandStreamCommands(), (std::vector<int>{1, 0}));
  // Only a loaded level is drawn; the other only closes its render frame.
  EXPECT_EQ(loading.GetRendersIntoRecord(), 1u);
  EXPECT_EQ(unloaded.GetRendersIntoRecord(), 0u);
  EXPECT_EQ(unloaded.GetFinishedRenderFrames(), 1u);
  EXPECT_EQ(m_Game->GetPreRenderingLevel(), nullptr);
}

TEST_F(FramePreRenderTest, OverlayFillsTheEngineCounters) {
  AddLoadedLevel(nullptr);
  AddLoadedLevel(nullptr);
  m_Host.RenderGame();
  m_Host.RenderGame();
  const CCountersSystem* counters = m_Game->GetCountersSystem();
  ASSERT_NE(counters, nullptr);
  struct Case {
    const char* name;
    int index;
    float want;
  };
  const Case kCases[] = {
      {"frames", CCountersSystem::kFramesRendered, static_cast<float>(m_Game->GetRenderCounter())},
      {"gpu_wait", CCountersSystem::kGpuWaitMs, 0.f},
      {"gpu_time", CCountersSystem::kGpuTimeMs, 0.f},
      // Filled before the frame is presented: the index of the frame before it.
      {"presented", CCountersSystem::kPresentedFrames, static_cast<float>(g_pRenderer->GetCurrentFrameIndex() - 1)},
      {"views", CCountersSystem::kDrawnViews, 2.f},
      {"loaded_levels", CCountersSystem::kLoadedLevels, 2.f},
      {"job_threads", CCountersSystem::kJobThreads, 2.f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(counters->GetValue(c.index), c.want);
  }
  EXPECT_GT(counters->GetValue(CCountersSystem::kPeakMemoryMB), 0.f);
  // Counters the engine leaves to the game stay untouched.
  EXPECT_FLOAT_EQ(counters->GetValue(10), 0.f);
}

TEST_F(FramePreRenderTest, StreamingWaitAsksTheStreamerAfterEachPresentedPass) {
  CScreenshotTaker& shot = m_Game->GetScreenshotTaker();
  shot.SetWaitForStreaming(true);
  shot.RequestScreenshot();
  shot.Copy();
  m_Host.RenderGame();
  // One pass: the streamer answers "all in" at once.
  EXPECT_EQ(RendererAPI::GetTextureStreamCommands(), (std::vector<int>{22}));
  const std::vector<int> stream = RendererAPI::GetCommandStreamCommands();
  ASSERT_GE(stream.size(), 3u);
  EXPECT_EQ(std::vector<int>(stream.begin(), stream.begin() + 3), (std::vector<int>{2, 0, 0}));
  EXPECT_FALSE(shot.IsWaiting());
}

// Remembers the screenshot mip bias it was given.
class FramePreRenderMipBiasRenderer : public CRenderer {
 public:
  void SetGlobalMipBiasScreenshotOverride(float bias) override {
    m_Biases.push_back(bias);
    CRenderer::SetGlobalMipBiasScreenshotOverride(bias);
  }
  std::vector<float> m_Biases;
};

TEST_F(FramePreRenderTest, HighResolutionShotBiasesTheMipsForItsPasses) {
  CRenderer* const previous = g_pRenderer;
  FramePreRenderMipBiasRenderer renderer;
  g_pRenderer = &renderer;
  CScreenshotTaker& shot = m_Game->GetScreenshotTaker();
  shot.SetWaitForStreaming(false);
  shot.SetCaptureFactors(2, 2);  // n = 4 passes per axis
  shot.RequestScreenshot();
  shot.Copy();
  m_Host.RenderGame();
  g_pRenderer = previous;
  EXPECT_EQ(renderer.m_Biases, (std::vector<float>{-2.f}));
  EXPECT_FLOAT_EQ(renderer.GetGlobalMipBias(), 0.f);  // removed after the shot
  // Every pass is presented.
  EXPECT_EQ(renderer.GetCurrentFrameIndex(), 16u + 1u);
}

TEST_F(FramePreRenderTest, EachFrameAdvancesTheFrameStampAndSizesTheMainViewport) {
  const std::uint32_t stamp = CoWorldXform::m_GlobalFrameStamp;
  m_Host.RenderGame();
  m_Game->SetGameRenderingEnabled(false);
  m_Host.RenderGame();  // not drawn, still a frame
  EXPECT_EQ(CoWorldXform::m_GlobalFrameStamp, stamp + 2);
  EXPECT_EQ(m_Game->GetMainViewport().m_Width, g_pRenderer->GetWidth());
  EXPECT_EQ(m_Game->GetMainViewport().m_Height, g_pRenderer->GetHeight());
}

// A renderer with a device: the paths that only a real renderer takes.
class FramePreRenderRealRenderer : public CRenderer {
 public:
  bool IsNullRenderer() const override { return false; }
};

TEST(FrameLodMultiplier, MarkedForTheRendererAndRayRangeOnlyOnARealOne) {
  FramePreRenderApiScope api;
  CRenderer* const previous = g_pRenderer;
  CRenderer null;
  FramePreRenderRealRenderer real;
  struct Case {
    const char* name;
    CRenderer* renderer;
    std::vector<int> want;
  };
  const Case kCases[] = {{"no_renderer", nullptr, {}}, {"null", &null, {}}, {"real", &real, {41}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RendererAPI::ResetRecords();
    g_pRenderer = c.renderer;
    CGame game(nullptr);
    game.SetLodMultiplier(0.5f, false);
    EXPECT_EQ(RendererAPI::GetDxrtCommands(), c.want);
    EXPECT_EQ(RendererAPI::GetPixMarkers(), (std::vector<std::string>{"SetLodMultiplier"}));
    EXPECT_EQ(RendererAPI::GetPixMarkerDepth(), 0);
  }
  g_pRenderer = previous;
}

}  // namespace
