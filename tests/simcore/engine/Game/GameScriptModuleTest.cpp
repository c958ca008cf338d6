#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32/Module.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "tests/support/ExpectLog.h"

namespace {

// The sample game-script module (libgame.so) is built beside the test binaries.
constexpr const char* kSampleModule = "game";

class GameScriptModuleTest : public ::testing::Test {
 protected:
  // The bridge's teardown empties the class registry; the engine classes the other tests of
  // this binary use come back from the copy taken before the module loaded.
  void SetUp() override { m_Registry = *GetRTTIManager(); }
  void TearDown() override { *GetRTTIManager() = m_Registry; }
  CRTTIManager m_Registry;
};

// Connects the sample module by name, then tears down and connects again; returns the number
// of the first check that failed, 0 when all hold.
int ConnectModuleTwice() {
  int step = 0;
  auto fail = [&step](bool ok) {
    ++step;
    return !ok;
  };
  if (fail(GetModuleHandleA(kSampleModule) == nullptr)) return step;
  if (fail(CGame::InitializeGameScript(kSampleModule, CGame::InitializeParams{}))) return step;
  if (fail(GetModuleHandleA(kSampleModule) != nullptr)) return step;
  if (fail(GetRTTIManager()->FindClass("sample::SampleGame", CRTTIManager::FFindClass::FIND_DEFAULT, true) != nullptr))
    return step;
  // Twice in one process: the first teardown leaves nothing that stops the second start.
  for (int round = 0; round < 2; ++round) {
    if (round > 0 && fail(CGame::InitializeGameScript(kSampleModule, CGame::InitializeParams{}))) return step;
    if (fail(CGame::GetScriptManager() != nullptr && g_pFactoryBind != nullptr)) return step;
    CGame::UninitializeGameScript();
    if (fail(CGame::GetScriptManager() == nullptr && g_pFactoryBind == nullptr)) return step;
  }
  return 0;
}

// The bridge's teardown empties every class's field list, which no copy of the registry
// brings back; a child process keeps that away from the other tests of this binary.
TEST(GameScriptModuleDeathTest, ModuleLoadedByNameConnectsAndReconnects) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(ConnectModuleTwice()), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameScriptModuleTest, MissingModuleIsFatalAndConnectsNothing) {
  qe::test::FatalThrows fatal;
  EXPECT_THROW(CGame::InitializeGameScript("qe_no_such_game_module", CGame::InitializeParams{}), qe::test::FatalError);
  EXPECT_EQ(CGame::GetScriptManager(), nullptr);
  EXPECT_EQ(g_pFactoryBind, nullptr);
}

}  // namespace
