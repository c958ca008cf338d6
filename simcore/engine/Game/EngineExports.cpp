#include "simcore/engine/Game/EngineExports.h"

#include "platform/basekit/compat/Rand.h"

extern "C" {

std::uint8_t g_EngineRunning = 1;

bool Main() {
  g_EngineRunning = 1;
  crt::srand(0);
  return true;
}

std::uint32_t GetEngineDllVersion() { return 0x60002; }
}
