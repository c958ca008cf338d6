// qhost: the game executable stand-in. Loads simcore and the sample game module, starts the
// engine, connects the module, creates the game, runs frame steps until the game asks to
// end, then tears everything down in the host's order, reporting the engine globals.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/game/GameModule.h"
#include "platform/basekit/jobs/JobManager.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Game/IGame.h"

namespace {

void PrintHelp() {
  std::printf(
      "usage: qhost [options]\n"
      "  --help         show this text and exit\n"
      "  --data DIR     the game's data folder (default: data)\n"
      "  --headless     run without a window or renderer back end\n"
      "  --ticks N      logic ticks before the sample game ends (default 3)\n"
      "  -threads=N     job-manager worker threads (/nothreads: one)\n");
}

void PrintGlobals(const char* step) {
  std::printf("qhost: %-24s g_EngineRunning=%u g_pGame=%s g_pFactoryBind=%s\n", step,
              static_cast<unsigned>(g_EngineRunning), g_pGame ? "set" : "null", g_pFactoryBind ? "set" : "null");
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = "data";
  std::string commandLine;
  int ticks = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp();
      return 0;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      // Headless is the only mode there is for now.
    } else if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 1 || value > 1000000) {
        std::fprintf(stderr, "qhost: bad tick count '%s' (1..1000000)\n", argv[i]);
        return 2;
      }
      ticks = static_cast<int>(value);
    } else if (std::strncmp(argv[i], "-threads=", 9) == 0 || std::strcmp(argv[i], "/nothreads") == 0) {
      commandLine += std::string(argv[i]) + " ";
    } else {
      std::fprintf(stderr, "qhost: unknown option '%s' (see --help)\n", argv[i]);
      return 2;
    }
  }

  PrintGlobals("library loaded");
  if (!Main()) {
    std::fprintf(stderr, "qhost: engine start failed\n");
    return 1;
  }
  std::printf("qhost: engine started (data folder '%s')\n", dataDir.c_str());
  std::printf("qhost: engine library version %u\n", GetEngineDllVersion());
  PrintGlobals("after Main");

  if (!CJobManager::Create(CJobManager::ThreadCountFromCommandLine(commandLine.c_str()))) {
    std::fprintf(stderr, "qhost: job manager start failed\n");
    return 1;
  }
  if (!CGame::InitializeGameScript(&InitializeGameScriptDLL, &ShutdownGameScriptDLL, CGame::InitializeParams{})) {
    std::fprintf(stderr, "qhost: game-script module connection failed\n");
    CJobManager::Destroy();
    return 1;
  }
  PrintGlobals("after InitializeGameScript");

  SampleGameSetTicksToRun(ticks);
  IGame* game = CreateGame(SampleGameClassName(), nullptr, true, dataDir.c_str());
  PrintGlobals("after CreateGame");
  int exitCode = 0;
  if (!game) {
    std::fprintf(stderr, "qhost: no game object of class '%s'\n", SampleGameClassName());
    exitCode = 1;
  } else {
    int steps = 0;
    while (!game->GetEngineGame()->IsQuitPosted()) {
      exitCode = game->Main();
      ++steps;
    }
    CGame* engine = game->GetEngineGame();
    std::printf("qhost: %d frame steps, %llu ticks, %llu frames rendered\n", steps,
                static_cast<unsigned long long>(engine->GetFramesCounter()),
                static_cast<unsigned long long>(engine->GetRenderedFrames()));
  }

  DestroyGame();
  PrintGlobals("after DestroyGame");
  CGame::UninitializeGameScript();
  PrintGlobals("after UninitializeGameScript");
  CJobManager::Destroy();
  return exitCode;
}
