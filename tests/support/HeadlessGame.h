#pragma once
// Starting a game the way the tests that need a running one do: headless on the null renderer.
#include <string>

#include "simcore/NetServices/ServicesConfig.h"
#include "simcore/engine/Game/CGame.h"

namespace qe::test {

// Starts `game` with `line` as its command line ("null" as the online provider when
// `nullProvider`), then waits for its start-up tasks; answers Initialize's result (0: started).
inline int StartHeadlessGame(CGame& game, std::string line, bool nullProvider = false) {
  Net::Services::Config config;
  if (nullProvider) config.m_Providers = "null";
  const int result = game.Initialize(line.data(), 0, nullptr, nullptr, config, 0, 0, nullptr);
  game.WaitForPipelineThreads();
  return result;
}

// While it lives, a game's start-up may "raise" the thread priority (a test process may not).
class AllowThreadPriority {
 public:
  AllowThreadPriority() { CGame::SetRaiseThreadPriority([] { return true; }); }
  ~AllowThreadPriority() { CGame::SetRaiseThreadPriority(nullptr); }
  AllowThreadPriority(const AllowThreadPriority&) = delete;
  AllowThreadPriority& operator=(const AllowThreadPriority&) = delete;
};

}  // namespace qe::test
