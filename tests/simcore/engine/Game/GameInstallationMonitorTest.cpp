#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

class MonitorHost : public IGame {};

bool MonitorInConsole(const CEngineConsolePanel* panel) {
  const std::vector<CEngineConsolePanel*>& panels = CEngineConsole::Instance()->GetPanels();
  return panel && std::find(panels.begin(), panels.end(), panel) != panels.end();
}

TEST(GameInstallationMonitor, GamePutsThePanelIntoTheConsoleForItsLife) {
  qe::test::ScopedWorkDir dir("installmonitor");
  qe::test::AllowThreadPriority priority;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    MonitorHost host;
    auto game = std::make_unique<CGame>(&host);
    ASSERT_EQ(qe::test::StartHeadlessGame(*game, "game --wd /norender /nosound /nolightfx -threads=2", true), 0);
    const CEngineConsolePanel* panel = GetInstallationManager()->GetInstallationMonitor();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(MonitorInConsole(panel));
    game.reset();
    // The console outlives the game: a restarted game must not find the old panel there.
    EXPECT_EQ(GetInstallationManager()->GetInstallationMonitor(), nullptr);
    EXPECT_FALSE(MonitorInConsole(panel));
  }
}

}  // namespace
