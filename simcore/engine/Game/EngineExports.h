#pragma once
// The C exports the host calls to start, query and end the engine, and the library's load
// and unload entry.
#include <cstdint>

#include "platform/win32/Types.h"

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
}

// The library's load and unload entry (called by the loader stand-in, not exported by name).
// Stores the module handle; reason 1 (load) sets g_EngineRunning, reason 0 (unload) clears
// it and ends COM on the calling thread. Always TRUE.
BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
