#include <gtest/gtest.h>

#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/GameOnlineStartup.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/RmlBridge/RmluiImplCEngine.h"
#include "simcore/NetPlatform/NetPlatform.h"
#include "simcore/NetServices/DebugSettings.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

TEST(GameOnlineStartup, NullProviderStartsAfterUnavailableOnesAndShutsDownCleanly) {
  Net::Services::Config host;
  host.m_Providers = "steam,eos,kem,null";
  CGameOnlineStartup online;
  CGameOnlineStartup::SGameValues values;
  values.m_TitleId = 77;
  values.m_ServiceLabel = 3;
  ASSERT_TRUE(online.Configure(host, values));
  EXPECT_TRUE(online.IsConfigured());
  EXPECT_EQ(online.GetConfig().m_OnlineCacheFolder, "out/-EpicOnlineServicesCache");
  EXPECT_NE(online.GetConfig().m_EnvironmentStatus, nullptr);
  EXPECT_EQ(online.GetConfig().m_TitleId, 77u);
  EXPECT_EQ(online.GetConfig().m_ServiceLabel, 3);
  EXPECT_EQ(online.GetFrame(), nullptr);

  ASSERT_TRUE(online.Start());
  ASSERT_NE(online.GetPlatform(), nullptr);
  EXPECT_EQ(online.GetPlatform()->GetProviderName(), "null");
  EXPECT_NE(online.GetFrame(), nullptr);

  online.Shutdown();
  EXPECT_EQ(online.GetPlatform(), nullptr);
  EXPECT_EQ(online.GetServices(), nullptr);
  EXPECT_FALSE(online.IsConfigured());
  online.Shutdown();  // repeat is harmless
}

TEST(GameOnlineStartup, DefaultListReachesTheNullProvider) {
  Net::Services::Config host;
  host.m_Providers = "default";
  CGameOnlineStartup online;
  ASSERT_TRUE(online.Configure(host, {}));
  ASSERT_TRUE(online.Start());
  EXPECT_EQ(online.GetPlatform()->GetProviderName(), "null");
}

TEST(GameOnlineStartup, NoStartableProviderFailsWithoutServices) {
  Net::Services::Config host;
  host.m_Providers = "steam,eos";
  CGameOnlineStartup online;
  ASSERT_TRUE(online.Configure(host, {}));
  qe::test::ExpectLog errors(MessageSeverity::Error, 1);
  EXPECT_FALSE(online.Start());
  EXPECT_EQ(online.GetServices(), nullptr);
  EXPECT_EQ(online.GetFrame(), nullptr);
}

// Starts and ends each test without an overlay.
class GameOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { RmluiImplCEngine::Destroy(); }
  void TearDown() override { RmluiImplCEngine::Destroy(); }
};

TEST_F(GameOverlayTest, PreloadNamesThePlatformOnce) {
  struct Case {
    const char* name;
    int kind;
    const char* platform;
  };
  const Case kCases[] = {{"steam", 1, "steam"}, {"epic", 2, "epic"}, {"none", 0, "unknow"}, {"other", 9, "unknow"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RmluiImplCEngine::Destroy();
    ASSERT_TRUE(CGameOnlineStartup::PreloadOverlay(1920, 1080, c.kind));
    ASSERT_NE(RmluiImplCEngine::Get(), nullptr);
    EXPECT_EQ(RmluiImplCEngine::Get()->GetPlatformName(), c.platform);
  }
  // Already initialized: a second preload changes nothing.
  ASSERT_TRUE(CGameOnlineStartup::PreloadOverlay(640, 480, 1));
  EXPECT_EQ(RmluiImplCEngine::Get()->GetPlatformName(), "unknow");
  EXPECT_EQ(RmluiImplCEngine::Get()->GetWidth(), 1920);
}

TEST_F(GameOverlayTest, ShowHideAndDestroyAtTheNextFrameStep) {
  CGameOnlineStartup::EnableOverlay(800, 600);  // none yet: nothing
  CGameOnlineStartup::DisableOverlay();
  EXPECT_EQ(RmluiImplCEngine::Get(), nullptr);
  {
    qe::test::ExpectLog errors(MessageSeverity::Error, 1);
    EXPECT_FALSE(CGameOnlineStartup::PreloadOverlay(0, 0, 1));
  }
  EXPECT_FALSE(RmluiImplCEngine::Get()->IsInitialized());
  RmluiImplCEngine::RunFrameStep();  // not initialized: no frame
  EXPECT_EQ(RmluiImplCEngine::Get()->GetFramesRun(), 0);

  ASSERT_TRUE(CGameOnlineStartup::PreloadOverlay(1280, 720, 2));
  CGameOnlineStartup::EnableOverlay(1280, 720);
  EXPECT_TRUE(RmluiImplCEngine::Get()->IsShown());
  RmluiImplCEngine::RunFrameStep();
  EXPECT_EQ(RmluiImplCEngine::Get()->GetFramesRun(), 1);
  CGameOnlineStartup::DisableOverlay();
  EXPECT_FALSE(RmluiImplCEngine::Get()->IsShown());
  {
    qe::test::ExpectLog warnings(MessageSeverity::Warning, 1);
    CGameOnlineStartup::UnloadOverlay();
  }
  ASSERT_NE(RmluiImplCEngine::Get(), nullptr);  // still there until the frame step
  RmluiImplCEngine::RunFrameStep();
  EXPECT_EQ(RmluiImplCEngine::Get(), nullptr);
  RmluiImplCEngine::RunFrameStep();  // none: nothing
}

TEST_F(GameOverlayTest, GameStaticsUseTheRenderersSize) {
  CGame::PreloadRmluiResources();  // no renderer: nothing
  EXPECT_EQ(RmluiImplCEngine::Get(), nullptr);
  CRenderer renderer;
  CRenderer* previous = g_pRenderer;
  g_pRenderer = &renderer;
  CGame::PreloadRmluiResources();
  ASSERT_NE(RmluiImplCEngine::Get(), nullptr);
  EXPECT_EQ(RmluiImplCEngine::Get()->GetWidth(), renderer.GetWidth());
  EXPECT_EQ(RmluiImplCEngine::Get()->GetHeight(), renderer.GetHeight());
  EXPECT_EQ(RmluiImplCEngine::Get()->GetPlatformName(), "unknow");  // no running game
  CGame::EnableRmlui(true, 0);
  EXPECT_TRUE(RmluiImplCEngine::Get()->IsShown());
  CGame::DisableRmlui();
  EXPECT_FALSE(RmluiImplCEngine::Get()->IsShown());
  {
    qe::test::ExpectLog warnings(MessageSeverity::Warning, 1);
    CGame::UnloadRmluiResources();
  }
  EXPECT_TRUE(RmluiImplCEngine::Get()->IsDestroyRequested());
  g_pRenderer = previous;
}

TEST(GameKeepConnections, HostSwitchReachesTheNetworkDebugSettings) {
  IGame host;
  host.EnableDontDropConnetion(true);
  EXPECT_TRUE(Net::GetDebugSettings().m_KeepConnections);
  host.EnableDontDropConnetion(false);
  EXPECT_FALSE(Net::GetDebugSettings().m_KeepConnections);
}

}  // namespace
