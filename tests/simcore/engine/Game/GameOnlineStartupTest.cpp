#include <gtest/gtest.h>

#include "simcore/engine/Game/GameOnlineStartup.h"
#include "simcore/NetPlatform/NetPlatform.h"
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

}  // namespace
