#include <gtest/gtest.h>

#include <cstdlib>

#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

namespace {

int g_HostSeqInitCallbacks = 0;
int g_HostSeqShutdowns = 0;
bool g_HostSeqCallbackAdded = IScriptManager::AddInitializationCallback([] { ++g_HostSeqInitCallbacks; });

int g_HostSeqShutdownCallbacks = 0;
bool g_HostSeqCallbackFirst = false;

// The module's shutdown callback runs before the manager's OnShutdown, so the manager
// outlives the callback (a static here).
class HostSeqManager : public IScriptManager {
 public:
  void* GetCodeModule() const override { return nullptr; }
  void OnShutdown() override {
    g_HostSeqCallbackFirst = g_HostSeqShutdownCallbacks == 1;
    ++g_HostSeqShutdowns;
  }
};
HostSeqManager g_HostSeqManager;

IScriptManager* HostSeqInit() { return &g_HostSeqManager; }
void HostSeqShutdown() { ++g_HostSeqShutdownCallbacks; }

// Exits with the number of the first failed step (0 when all hold). Runs in a child
// process: the bridge's teardown empties the class registry.
void RunHostSequence() {
  int step = 0;
  auto check = [&step](bool ok) {
    ++step;
    if (!ok) std::exit(step);
  };
  check(g_HostSeqCallbackAdded && g_EngineRunning == 1 && !g_pGame && !g_pFactoryBind);
  check(Main() && g_EngineRunning == 1);
  const int callbacksBefore = g_HostSeqInitCallbacks;
  check(CGame::InitializeGameScript(&HostSeqInit, &HostSeqShutdown, CGame::InitializeParams{}));
  check(g_pFactoryBind && g_pIFactory && !g_pGame && g_HostSeqInitCallbacks == callbacksBefore + 1);
  IGame* game = CreateGame("factory_test::FtGame", nullptr, true, "gamedir");
  check(game && g_pGame == game->GetEngineGame() && g_pIGame == game);
  check(std::string(game->GetGameDirectoryName()) == "gamedir");
  for (int i = 0; i < 3; ++i) game->Main();
  check(g_pGame->GetLogicFramesDone() == 3 && g_pGame->GetRenderedFrames() == 3);
  DestroyGame();
  check(!g_pGame && !g_pIGame && g_pFactoryBind && g_EngineRunning == 0);
  CGame::UninitializeGameScript();
  check(!g_pFactoryBind && !g_pIFactory && g_HostSeqShutdowns == 1 && g_HostSeqCallbackFirst);
  check(CGame::GetScriptManager() == nullptr);
  check(GetRTTIManager()->FindClass("factory_test::FtGame") == nullptr);
  std::exit(0);
}

TEST(HostSequenceDeathTest, GlobalsAtEveryStep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunHostSequence(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
