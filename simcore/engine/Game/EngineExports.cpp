#include "simcore/engine/Game/EngineExports.h"


#include "platform/basekit/compat/Rand.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/sys/CpuId.h"
#include "platform/win32/Com.h"
#include "platform/win32/DllEntry.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Rtti/RttiDump.h"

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

IGame* CreateGame(const char* className, HINSTANCE instance, bool mustBeTrue, const char* gameDirectory) {
  if (!mustBeTrue) return nullptr;
  if (!g_pFactoryBind) {
    SC_LOG_ERROR("CreateGame: no class factory (CGame::InitializeGameScript not called); no game for '{}'",
                 className ? className : "");
    return nullptr;
  }
  IGSObject* created = g_pFactoryBind->CreateObject(className, nullptr, true, nullptr, 0, true, false);
  CGSObject* engine = created ? created->ToCGSObject() : nullptr;
  g_pGame = dynamic_cast<CGame*>(engine);
  if (!g_pGame) {
    // A class of another kind is no game: undo it rather than hand out a wrong object.
    if (engine) {
      g_pFactoryBind->DestroyObject(engine);
      g_pFactoryBind->DeletePendingObjects();
    }
    return nullptr;
  }
  g_pGame->SetApplicationInstance(instance);
  g_pGame->SetGameDirectoryName(gameDirectory);
  return g_pGame->GetHostGame();
}

void DestroyGame() {
  if (g_pGame) g_pGame->WaitForPipelineThreads();
  if (g_pFactoryBind) {
    if (g_pGame) g_pFactoryBind->DestroyObject(static_cast<CGSObject*>(g_pGame));
    g_pFactoryBind->DeletePendingObjects();
  }
  g_EngineRunning = 0;
}

void DumpRTTI() { rtti::DumpRegistryToFile("out/RTTI_dump.yaml", true); }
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
