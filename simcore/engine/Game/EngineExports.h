#pragma once
// The C exports the host calls to start, query and end the engine.
#include <cstdint>

extern "C" {

// 1 while the engine is up: set when the library loads and by Main, cleared by DestroyGame
// and when the library unloads.
extern std::uint8_t g_EngineRunning;

// Starts the engine for the host: sets g_EngineRunning, seeds the C random generator with 0
// and detects the processor's features. Always returns true.
bool Main();

// The engine library's version, 0x60002. No other effect.
std::uint32_t GetEngineDllVersion();
}
