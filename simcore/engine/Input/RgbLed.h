#pragma once
// RgbLed, least form: the RGB lighting of keyboards and mice that the game drives. The
// engine starts it unless "/nolightfx" switches it off and stops it at shut-down; no
// lighting device is reachable on this platform, so only the state is kept. Header-only.
#include <atomic>

namespace RgbLed {

inline std::atomic<bool>& InitializedFlag() {
  static std::atomic<bool> initialized{false};
  return initialized;
}
// Starts the lighting; a second call changes nothing.
inline void Initialize() { InitializedFlag().store(true); }
// Stops it; nothing when it is not running.
inline void ShutDown() { InitializedFlag().store(false); }
inline bool IsInitialized() { return InitializedFlag().load(); }

}  // namespace RgbLed
