#include "simcore/engine/Game/EngineExports.h"

#include "platform/basekit/compat/Rand.h"
#include "platform/basekit/sys/CpuId.h"
#include "platform/win32/Com.h"
#include "platform/win32/DllEntry.h"

extern "C" {

std::uint8_t g_EngineRunning = 1;
HINSTANCE g_hEngineModule = nullptr;

bool Main() {
  g_EngineRunning = 1;
  crt::srand(0);
  cpuidInitialize("Q-Engine", true);
  return true;
}

std::uint32_t GetEngineDllVersion() { return 0x60002; }
}

BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  g_hEngineModule = module;
  if (reason == DLL_PROCESS_ATTACH) {
    g_EngineRunning = 1;
  } else if (reason == DLL_PROCESS_DETACH) {
    g_EngineRunning = 0;
    CoUninitialize();
  }
  return TRUE;
}
