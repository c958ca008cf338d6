#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/SVideoSettings.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/GameWindow.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameTools/ITools.h"
#include "platform/win32/Window.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

// A renderer with a device that can trace rays: what the start-up does only for a real one.
class PathsRealRenderer : public CRenderer {
 public:
  bool IsNullRenderer() const override { return false; }
  bool IsDxrtSupported() const override { return true; }
};

// The reported device and the renderer records, restored whatever a test changed.
class PathsApiScope {
 public:
  PathsApiScope() {
    RendererAPI::RGetDeviceInfo(m_Saved);
    RendererAPI::ResetRecords();
  }
  ~PathsApiScope() {
    RendererAPI::SetDeviceInfo(m_Saved);
    RendererAPI::ResetRecords();
  }
  PathsApiScope(const PathsApiScope&) = delete;
  PathsApiScope& operator=(const PathsApiScope&) = delete;

 private:
  RendererAPI::SDeviceInfo m_Saved;
};

class PathsHost : public IGame {};

TEST(GameRendererPaths, NullRendererSkipsTheRayTracingValues) {
  qe::test::ScopedWorkDir dir("rtvalues_null");
  qe::test::AllowThreadPriority priority;
  PathsApiScope api;
  PathsHost host;
  auto game = std::make_unique<CGame>(&host);
  ASSERT_EQ(qe::test::StartHeadlessGame(*game, "game --wd /norender /nosound /nolightfx -threads=2", true), 0);
  ASSERT_NE(g_pRenderer, nullptr);
  EXPECT_TRUE(g_pRenderer->IsNullRenderer());
  EXPECT_TRUE(RendererAPI::GetDxrtCommands().empty());
  game.reset();
}

TEST(GameRendererPaths, RealRendererGetsTheRayTracingValuesAndAKnownMonitor) {
  qe::test::ScopedWorkDir dir("rtvalues_real");
  qe::test::AllowThreadPriority priority;
  PathsApiScope api;
  PathsHost host;
  auto game = std::make_unique<CGame>(&host);
  // The start-up keeps a renderer that exists; the game's teardown deletes it.
  ASSERT_EQ(g_pRenderer, nullptr);
  g_pRenderer = new PathsRealRenderer();
  // The values are read through the tools facade, which the game-script bridge makes.
  const bool ownTools = GetTools() == nullptr;
  if (ownTools) {
    ASSERT_NE(CreateTools(), nullptr);
  }
  // Settings stored on a second monitor that this machine no longer has.
  game->GetVideoSettingsMutable()->GetCurrent().SetMonitorIndex(3);
  ASSERT_EQ(qe::test::StartHeadlessGame(*game, "game --wd /norender /nosound /nolightfx -threads=2", true), 0);
  EXPECT_EQ(RendererAPI::GetDxrtCommands(), (std::vector<int>{3, 4}));
  EXPECT_EQ(game->GetVideoSettings()->GetCurrent().GetMonitorIndex(), 0);
  game.reset();
  EXPECT_EQ(g_pRenderer, nullptr);
  if (ownTools) DestroyTools();
}

TEST(GameRendererPaths, StoredSettingsTakeTheOutputsHdrRangeOnlyOnARealRenderer) {
  PathsApiScope api;
  RendererAPI::SDeviceInfo device;
  device.m_Outputs[0].m_MinLuminance = 0.5f;
  device.m_Outputs[0].m_MaxLuminance = 600.f;
  RendererAPI::SetDeviceInfo(device);
  CRenderer* const previous = g_pRenderer;
  CRenderer null;
  PathsRealRenderer real;
  struct Case {
    const char* name;
    CRenderer* renderer;
    float min;
    float max;
    bool initialized;
  };
  const Case kCases[] = {{"no_renderer", nullptr, 0.f, 0.f, false},
                         {"null", &null, 0.f, 0.f, false},
                         {"real", &real, 0.5f, 600.f, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_pRenderer = c.renderer;
    CGame game(nullptr);
    SVideoSettings record;
    record.m_Version = SVideoSettings::kCurrentVersion;
    game.LoadStoredVideoSettings(&record);
    EXPECT_FLOAT_EQ(record.GetHdrMinLuminance(), c.min);
    EXPECT_FLOAT_EQ(record.GetHdrMaxLuminance(), c.max);
    EXPECT_EQ(record.m_HdrLuminanceInitialized, c.initialized);
  }
  g_pRenderer = previous;
}

TEST(GameRendererPaths, ARangeAlreadyStoredIsKept) {
  PathsApiScope api;
  CRenderer* const previous = g_pRenderer;
  PathsRealRenderer real;
  g_pRenderer = &real;
  CGame game(nullptr);
  SVideoSettings record;
  record.m_Version = SVideoSettings::kCurrentVersion;
  game.LoadStoredVideoSettings(&record);  // defaults first: a given record is reset
  record.SetHdrMinLuminance(0.2f);
  record.SetHdrMaxLuminance(400.f);
  record.m_HdrLuminanceInitialized = false;
  CVideoSettings* owner = game.GetVideoSettingsMutable();
  owner->GetCurrent() = SVideoSettings();
  owner->GetCurrent().m_Version = SVideoSettings::kCurrentVersion;
  owner->GetCurrent().SetHdrMinLuminance(0.2f);
  owner->GetCurrent().SetHdrMaxLuminance(400.f);
  game.LoadStoredVideoSettings(nullptr);
  EXPECT_FLOAT_EQ(owner->GetCurrent().GetHdrMinLuminance(), 0.2f);
  EXPECT_FLOAT_EQ(owner->GetCurrent().GetHdrMaxLuminance(), 400.f);
  EXPECT_FALSE(owner->GetCurrent().m_HdrLuminanceInitialized);
  g_pRenderer = previous;
}

TEST(GameRendererPaths, SizingHandsTheWindowToTheRendererOnce) {
  CRenderer* const previous = g_pRenderer;
  CRenderer renderer;
  g_pRenderer = &renderer;
  {
    CGame game(nullptr);
    ASSERT_TRUE(game.CreateGameWindow());
    HWND window = gamewindow::FindGameWindow(&game);
    ASSERT_NE(window, nullptr);
    // A minimized window is no place to draw.
    SendMessageA(window, gamewindow::kSize, gamewindow::kSizeMinimized, 0);
    EXPECT_EQ(renderer.GetMainOutputWindow(), nullptr);
    SendMessageA(window, gamewindow::kSize, 0, 0);
    EXPECT_EQ(renderer.GetMainOutputWindow(), window);
    gamewindow::DestroyGameWindow(&game);
  }
  g_pRenderer = previous;
}

}  // namespace
