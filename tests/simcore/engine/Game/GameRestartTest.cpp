#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/basekit/jobs/JobManager.h"
#include "rendercore/Postprocess/CPPManager.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace restart_test {

class RtGame : public IGame {
  QE_RTTI_DECLARE_CLASS(RtGame)

 public:
  void OnFrame() override { ++s_Ticks; }
  static inline int s_Ticks = 0;
};

class RtManager : public IScriptManager {
 public:
  void* GetCodeModule() const override { return nullptr; }
};
RtManager g_RtManager;

}  // namespace restart_test

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<restart_test::RtGame>, restart_test::RtGame, IGame::GetSTTI(),
                           CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))

void restart_test::RtGame::RegisterSTTI(CRTTI*) {}

namespace {

IScriptManager* RestartInit() { return &restart_test::g_RtManager; }
void RestartShutdown() {}

// One whole host lifecycle; returns the number of the first failed step, 0 when all hold.
int RunHostLifecycle(int base) {
  int step = base;
  auto fail = [&step](bool ok) {
    ++step;
    return !ok;
  };
  if (fail(Main() && g_EngineRunning == 1)) return step;
  if (fail(CGame::InitializeGameScript(&RestartInit, &RestartShutdown, CGame::InitializeParams{}))) return step;
  IGame* game = CreateGame("restart_test::RtGame", nullptr, true, "");
  if (fail(game != nullptr)) return step;
  std::string line = "qhost --wd /norender /nosound /nolightfx -threads=2";
  Net::Services::Config online;
  if (fail(game->Initialize(line.data(), 0, nullptr, nullptr, online, 0, 0, nullptr) == 0)) return step;
  if (fail(g_pRenderer != nullptr && CJobManager::Get() != nullptr)) return step;
  const int ticksBefore = restart_test::RtGame::s_Ticks;
  // Steps while the game-logic initialization is in flight draw nothing; run until ticks
  // happened and at least 60 steps ran.
  for (int i = 0; i < 100000 && (i < 60 || restart_test::RtGame::s_Ticks == ticksBefore); ++i) game->Main();
  game->ExitGame();
  for (int i = 0; i < 1000 && !game->GetEngineGame()->IsQuitPosted(); ++i) game->Main();
  if (fail(game->GetEngineGame()->IsQuitPosted() && restart_test::RtGame::s_Ticks > ticksBefore)) return step;
  DestroyGame();
  if (fail(!g_pGame && !g_pIGame && !IGame::GetGame() && g_EngineRunning == 0)) return step;
  if (fail(!g_pRenderer && !g_pPostProcess && !CJobManager::Get())) return step;
  if (fail(!CEngineConsole::Instance()->HasCommand("JobManagerPrintStats"))) return step;
  // The class registry is emptied by the bridge's teardown; a reloaded library would
  // register its classes again, which the snapshot stands in for.
  const CRTTIManager registry = *GetRTTIManager();
  CGame::UninitializeGameScript();
  if (fail(!g_pFactoryBind && !CGame::GetScriptManager())) return step;
  *GetRTTIManager() = registry;
  return 0;
}

TEST(GameRestartDeathTest, WholeLifecycleTwiceInOneProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int failed = 0;
        {
          qe::test::ScopedWorkDir workDir("restart");
          failed = RunHostLifecycle(0);
          if (failed == 0) failed = RunHostLifecycle(20);
        }
        std::exit(failed);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
