#pragma once
// The engine's frame counter: logic ticks run since the game object was built. The logic
// tick increments it; renderer and entity code read it from other threads, hence atomic.
#include <atomic>
#include <cstdint>

// Set to 0 by the game object's constructor, incremented once per logic tick; never fails.
extern std::atomic<std::uint64_t> g_FramesCounter;
