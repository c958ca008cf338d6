#pragma once
// The C exports the host calls to start, query and end the engine, and the library's load
// and unload entry.
#include <cstdint>

#include "platform/win32/Types.h"

class IGame;

extern "C" {

// 1 while the engine is up: set when the library loads and by Main, cleared by DestroyGame
// and when the library unloads.
extern std::uint8_t g_EngineRunning;

// The engine library's own module handle, stored by the load/unload entry on every call.
extern HINSTANCE g_hEngineModule;

// Starts the engine for the host: sets g_EngineRunning, seeds the C random generator with 0
// and detects the processor's features. Always returns true.
bool Main();

// The engine library's version, 0x60002. No other effect.
std::uint32_t GetEngineDllVersion();

// Creates the game object of the named class through the class factory, which must exist
// (CGame::InitializeGameScript). Returns its IGame; null, with g_pGame left null, when
// `mustBeTrue` is false, there is no factory, the class is unknown or creation failed.
IGame* CreateGame(const char* className, HINSTANCE instance, bool mustBeTrue, const char* gameDirectory);

// Waits for the game's work in flight, destroys the game object through the factory and
// deletes what the factory has queued, then clears g_EngineRunning. Safe without a game or
// a factory, and twice.
void DestroyGame();

// Writes the class registry's dump to "out/RTTI_dump.yaml". Nothing (logged) when the file
// cannot be opened.
void DumpRTTI();
}

// The library's load and unload entry (called by the loader stand-in, not exported by name).
// Stores the module handle; reason 1 (load) sets g_EngineRunning, reason 0 (unload) clears
// it and ends COM on the calling thread. Always TRUE.
BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
