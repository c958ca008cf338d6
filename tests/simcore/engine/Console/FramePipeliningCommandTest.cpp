#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"

namespace {

class FpcHost : public IGame {};

TEST(FramePipeliningCommand, SetsTheRequestOnlyWhileTheRunModeIsZero) {
  FpcHost host;
  auto game = std::make_unique<CGame>(&host);
  CEngineConsole* console = CEngineConsole::Instance();
  struct Step {
    const char* line;
    std::uint8_t runMode;
    bool want;
  };
  constexpr Step kSteps[] = {
      {"FramePipelining 0", 0, false},
      {"FramePipelining 1", 1, false},  // locked in the editor
      {"FramePipelining 7", 0, true},   // any non-zero value is on
      {"FramePipelining", 0, true},     // no argument: nothing changes
      {"FramePipelining 0", 1, true},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.line);
    host.SetRunMode(s.runMode);
    console->ExecuteLine(s.line);
    EXPECT_EQ(game->IsFramePipeliningRequested(), s.want);
  }
  game.reset();
}

TEST(FramePipeliningCommand, WithoutAGameDoesNothing) {
  ASSERT_EQ(IGame::GetGame(), nullptr);
  CEngineConsole::Instance()->ExecuteLine("FramePipelining 1");
}

}  // namespace
