// qhost: the game executable stand-in. Starts the engine the way a game executable does:
// Main, the game-script module's connection, CreateGame and IGame::Initialize with the
// headless switches, then a fixed number of frame steps on the null renderer, and the
// teardown in the host's order. Prints the frames run and the mean and worst frame time;
// the engine's log goes to out/qhost.log.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/game/GameModule.h"
#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/MountHelper.h"
#include "simcore/NetServices/ServicesConfig.h"

namespace {

void PrintHelp() {
  std::printf(
      "usage: qhost [options]\n"
      "  --help         show this text and exit\n"
      "  --data DIR     the game's data folder, mounted read-only (default: data)\n"
      "  --headless     run without a window, renderer back end, sound or light effects\n"
      "                 (the only mode there is so far)\n"
      "  --frames N     frame steps to run before the host ends the game (default 600)\n"
      "  --ticks N      logic ticks after which the sample game ends itself (default: never)\n"
      "  -threads=N     job-manager worker threads (/nothreads: one)\n");
}

bool ParseCount(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || value < 0 || value > 10000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = "data";
  std::string extraSwitches;
  int frames = 600;
  int ticks = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp();
      return 0;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      // Headless is the only mode there is for now.
    } else if ((std::strcmp(argv[i], "--frames") == 0 || std::strcmp(argv[i], "--ticks") == 0) && i + 1 < argc) {
      int& target = argv[i][2] == 'f' ? frames : ticks;
      if (!ParseCount(argv[i + 1], target)) {
        std::fprintf(stderr, "qhost: bad count '%s' for %s (0..10000000)\n", argv[i + 1], argv[i]);
        return 2;
      }
      ++i;
    } else if (std::strncmp(argv[i], "-threads=", 9) == 0 || std::strcmp(argv[i], "/nothreads") == 0) {
      extraSwitches += std::string(" ") + argv[i];
    } else {
      std::fprintf(stderr, "qhost: unknown option '%s' (see --help)\n", argv[i]);
      return 2;
    }
  }
  if (!std::filesystem::is_directory(dataDir)) {
    std::fprintf(stderr, "qhost: data folder '%s' does not exist\n", dataDir.c_str());
    return 2;
  }

  // The working folder holds out/: the log, the settings the engine writes, its dumps.
  std::error_code error;
  std::filesystem::create_directories(fs::get_default_out_path(), error);
  if (!core::logger::open_log_file("out/qhost.log"))
    std::fprintf(stderr, "qhost: cannot write out/qhost.log; logging to the terminal only\n");

  if (!Main()) {
    std::fprintf(stderr, "qhost: engine start failed\n");
    return 1;
  }
  std::printf("qhost: engine library version %u\n", GetEngineDllVersion());
  if (!CGame::InitializeGameScript(&InitializeGameScriptDLL, &ShutdownGameScriptDLL, CGame::InitializeParams{})) {
    std::fprintf(stderr, "qhost: game-script module connection failed\n");
    return 1;
  }
  SampleGameSetTicksToRun(ticks);
  IGame* game = CreateGame(SampleGameClassName(), nullptr, true, dataDir.c_str());
  if (!game) {
    std::fprintf(stderr, "qhost: no game object of class '%s'\n", SampleGameClassName());
    CGame::UninitializeGameScript();
    return 1;
  }

  // The data folder is the game's own content (container 1, content 1).
  fs::mount_setup setup;
  setup.m_Data[0].push_back({std::filesystem::absolute(dataDir).string(), "", 0});
  setup.m_Localization[1].push_back({std::filesystem::absolute(dataDir).string(), "", 0});
  setup.m_Localization[2] = setup.m_Localization[1];
  Mount::IMountHelper* helper = Mount::CreateMountHelper(setup);
  if (!helper || !helper->MountContent(1, 1, "", 0, false))
    std::fprintf(stderr, "qhost: could not mount '%s'\n", dataDir.c_str());
  game->SetProperty("MountHelper", helper);
  Mount::DestroyMountHelper(helper);

  std::string commandLine = "qhost --wd /norender /nosound /nolightfx" + extraSwitches;
  Net::Services::Config online;
  online.m_Providers = "null";
  int exitCode = game->Initialize(commandLine.data(), 0, nullptr, nullptr, online, 0, 0, nullptr);
  if (exitCode != 0) {
    std::fprintf(stderr, "qhost: game start failed (%d)\n", exitCode);
  } else {
    std::printf("qhost: game started (data folder '%s', locale '%s')\n", dataDir.c_str(), game->GetLocaleID());
    SC_LOG_INFO("qhost: game started headless ('{}'), {} frame steps to run", commandLine, frames);
    CGame* engine = game->GetEngineGame();
    double totalMs = 0.0;
    double worstMs = 0.0;
    int run = 0;
    for (; run < frames && !engine->IsQuitPosted(); ++run) {
      const auto start = std::chrono::steady_clock::now();
      exitCode = game->Main();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      totalMs += ms;
      worstMs = std::max(worstMs, ms);
    }
    // The host closes the window: the next steps finish the logic in flight and post quit.
    game->ExitGame();
    for (int extra = 0; extra < 1000 && !engine->IsQuitPosted(); ++extra) exitCode = game->Main();
    std::printf("qhost: %d frames run, mean frame %.3f ms, worst frame %.3f ms\n", run,
                run > 0 ? totalMs / run : 0.0, worstMs);
    SC_LOG_INFO("qhost: {} frames run, mean frame {:.3f} ms, worst frame {:.3f} ms", run,
                run > 0 ? totalMs / run : 0.0, worstMs);
    std::printf("qhost: %llu logic ticks, %llu frames rendered\n",
                static_cast<unsigned long long>(engine->GetFramesCounter()),
                static_cast<unsigned long long>(engine->GetRenderedFrames()));
  }

  DestroyGame();
  CGame::UninitializeGameScript();
  SC_LOG_INFO("qhost: engine shut down, exit code {}", exitCode);
  fs::unmount_all();
  std::printf("qhost: shut down, exit code %d (log: out/qhost.log)\n", exitCode);
  core::logger::close_log_file();
  return exitCode;
}
