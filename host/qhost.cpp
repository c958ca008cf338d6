// qhost: the game executable stand-in. Loads simcore, starts the engine and reports what
// the engine did. Later the same entry drives the game world frame by frame.
#include <cstdio>
#include <cstring>
#include <string>

#include "simcore/engine/Game/EngineExports.h"

namespace {

void PrintHelp() {
  std::printf(
      "usage: qhost [options]\n"
      "  --help         show this text and exit\n"
      "  --data DIR     the game's data folder (default: data)\n"
      "  --headless     run without a window or renderer back end\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = "data";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp();
      return 0;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      // Headless is the only mode there is for now.
    } else {
      std::fprintf(stderr, "qhost: unknown option '%s' (see --help)\n", argv[i]);
      return 2;
    }
  }

  if (!Main()) {
    std::fprintf(stderr, "qhost: engine start failed\n");
    return 1;
  }
  std::printf("qhost: engine started (data folder '%s')\n", dataDir.c_str());
  std::printf("qhost: engine library version %u\n", GetEngineDllVersion());
  return 0;
}
