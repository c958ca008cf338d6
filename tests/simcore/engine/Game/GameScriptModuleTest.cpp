#include <gtest/gtest.h>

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

TEST_F(GameScriptModuleTest, ModuleLoadedByNameConnectsAndReconnects) {
  ASSERT_EQ(GetModuleHandleA(kSampleModule), nullptr);
  // A module that was not built fails this test rather than ending the whole binary.
  qe::test::FatalThrows fatal;
  bool connected = false;
  ASSERT_NO_THROW(connected = CGame::InitializeGameScript(kSampleModule, CGame::InitializeParams{}));
  ASSERT_TRUE(connected);
  EXPECT_NE(GetModuleHandleA(kSampleModule), nullptr);
  EXPECT_NE(GetRTTIManager()->FindClass("sample::SampleGame", CRTTIManager::FFindClass::FIND_DEFAULT, true), nullptr);
  // Twice in one process: the first teardown leaves nothing that stops the second start.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) {
      ASSERT_TRUE(CGame::InitializeGameScript(kSampleModule, CGame::InitializeParams{}));
    }
    EXPECT_NE(CGame::GetScriptManager(), nullptr);
    EXPECT_NE(g_pFactoryBind, nullptr);
    CGame::UninitializeGameScript();
    EXPECT_EQ(CGame::GetScriptManager(), nullptr);
    EXPECT_EQ(g_pFactoryBind, nullptr);
  }
}

TEST_F(GameScriptModuleTest, MissingModuleIsFatalAndConnectsNothing) {
  qe::test::FatalThrows fatal;
  EXPECT_THROW(CGame::InitializeGameScript("qe_no_such_game_module", CGame::InitializeParams{}), qe::test::FatalError);
  EXPECT_EQ(CGame::GetScriptManager(), nullptr);
  EXPECT_EQ(g_pFactoryBind, nullptr);
}

}  // namespace
