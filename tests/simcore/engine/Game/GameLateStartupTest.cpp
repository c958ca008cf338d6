#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "platform/basekit/sentry/SentryApi.h"
#include "simcore/Lobby/AppInfo.h"
#include "simcore/NetServices/NetClientStack.h"
#include "simcore/NetServices/NetEnvironment.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "simcore/engine/CBS/Meshes/CoSkinnedMeshSystem.h"
#include "simcore/engine/CBS/Meshes/MeshPropertiesManager.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/ConsoleProfiler.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Gui/UIStringManager.h"
#include "simcore/engine/Scene/TOMemory.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

class LateStartupHost : public IGame {};

// The services the start-up adds late in its order and the teardown removes again.
class GameLateStartupTest : public ::testing::Test {
 protected:
  void TearDown() override { Stop(); }
  int Start(std::string line = "game --wd /norender /nosound /nolightfx") {
    m_Host = std::make_unique<LateStartupHost>();
    m_Game = std::make_unique<CGame>(m_Host.get());
    return qe::test::StartHeadlessGame(*m_Game, std::move(line), true);
  }
  void Stop() {
    m_Game.reset();
    m_Host.reset();
  }

  qe::test::AllowThreadPriority m_Priority;
  qe::test::ScopedWorkDir m_WorkDir{"latestartup"};
  std::unique_ptr<LateStartupHost> m_Host;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(GameLateStartupTest, ServicesStartWithTheGameAndStopWithIt) {
  { std::ofstream("mesh_properties.scr") << "// no properties\n"; }
  const std::uint32_t cleanedBefore = Net::GetEnvironment().m_CleanedUp;
  ASSERT_EQ(Start(), 0);

  ASSERT_NE(m_Host->GetMeshPropertiesManager(), nullptr);
  EXPECT_TRUE(m_Host->GetMeshPropertiesManager()->IsLoaded());
  EXPECT_TRUE(cbs::GetPrefabManager().IsInitialized());
  EXPECT_NE(UIStringManager::Get(), nullptr);
  EXPECT_NE(ConsoleProfiler::Get(), nullptr);
  EXPECT_NE(CEngineConsole::Instance()->FindPage("Simulation"), nullptr);
  EXPECT_NE(g_pHierarchyElementSynchronizer, nullptr);
  EXPECT_TRUE(CoSkinnedMesh::GetSystemInstance().IsSkinningReady());
  EXPECT_EQ(Net::GetEnvironmentRefCount(), 1);
  EXPECT_EQ(Lobby::GetAppInfo().m_DataRoot, m_Game->GetDataRoot());
  EXPECT_FALSE(Lobby::GetAppInfo().m_Language.empty());
  EXPECT_TRUE(TOMemory::ArePoolsInitialized());
  EXPECT_FALSE(m_Game->IsRemoteSession());

  Stop();
  EXPECT_EQ(UIStringManager::Get(), nullptr);
  EXPECT_EQ(g_pHierarchyElementSynchronizer, nullptr);
  EXPECT_FALSE(CoSkinnedMesh::GetSystemInstance().IsSkinningReady());
  EXPECT_EQ(Net::GetEnvironmentRefCount(), 0);
  EXPECT_EQ(Net::GetEnvironment().m_CleanedUp, cleanedBefore + 1);
  EXPECT_FALSE(TOMemory::ArePoolsInitialized());
}

TEST_F(GameLateStartupTest, MissingMeshPropertiesKeepTheDefaults) {
  ASSERT_EQ(Start(), 0);
  ASSERT_NE(m_Host->GetMeshPropertiesManager(), nullptr);
  EXPECT_FALSE(m_Host->GetMeshPropertiesManager()->IsLoaded());
}

TEST_F(GameLateStartupTest, RestartKeepsTheProfilerAndTakesOneEnvironmentReference) {
  ASSERT_EQ(Start(), 0);
  ConsoleProfiler* profiler = ConsoleProfiler::Get();
  Stop();
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(ConsoleProfiler::Get(), profiler);
  EXPECT_EQ(Net::GetEnvironmentRefCount(), 1);
  // A second engine start-up of the same game takes nothing twice.
  m_Game->InitializeEngine();
  EXPECT_EQ(Net::GetEnvironmentRefCount(), 1);
  Stop();
  EXPECT_EQ(Net::GetEnvironmentRefCount(), 0);
}

TEST_F(GameLateStartupTest, StartupPutsTheReplicationDefaultsBack) {
  Net::Repl::CReplicatorsManager::SDefaults& defaults = Net::Repl::CReplicatorsManager::GetDefaults();
  defaults.m_IntervalChange = true;
  defaults.m_VerificationOff = true;
  defaults.m_IntervalMultipliers[2] = 4.f;
  ASSERT_EQ(Start(), 0);
  EXPECT_FALSE(defaults.m_IntervalChange);
  EXPECT_FALSE(defaults.m_VerificationOff);
  for (float m : defaults.m_IntervalMultipliers) EXPECT_EQ(m, 1.f);
}

TEST_F(GameLateStartupTest, AnExistingSynchroniserIsKeptAndNotDeleted) {
  auto own = std::make_unique<CHierarchyElementSynchronizer>();
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(g_pHierarchyElementSynchronizer, own.get());
  Stop();
  EXPECT_EQ(g_pHierarchyElementSynchronizer, own.get());
}

TEST_F(GameLateStartupTest, LightFxSwitchIsReadByTheOptionParser) {
  struct Case {
    const char* name;
    const char* line;
    bool off;
  };
  constexpr Case kCases[] = {{"switch", "game --wd /norender /nosound /nolightfx", true},
                             {"capitals", "game --wd /norender /nosound /NOLIGHTFX", true},
                             {"absent", "game --wd /norender /nosound", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Start(c.line), 0);
    EXPECT_EQ(m_Game->IsLightFxOff(), c.off);
    Stop();
  }
}

TEST_F(GameLateStartupTest, TheNullProviderNamesNoUserToTheCrashReporter) {
  engine::sentry::sentry_api::set_user_id("");
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(engine::sentry::sentry_api::get_user_id(), "");
}

TEST(GameCrashReportUserTest, PlatformNameElseDecimalNumber) {
  struct Case {
    const char* name;
    const char* platformName;
    unsigned long long id;
    const char* want;
  };
  constexpr Case kCases[] = {{"named", "Player One", 5, "Player One"},
                             {"number", "", 76561198000000001ull, "76561198000000001"},
                             {"largest", "", 18446744073709551615ull, "18446744073709551615"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CGame::CrashReportUserId(c.platformName, c.id), c.want);
  }
}

TEST(GameRemoteSessionTest, ALocalProcessIsNoRemoteSession) { EXPECT_FALSE(CGame::QueryRemoteSession()); }

}  // namespace
