#pragma once
// Making and destroying the process's audio event system (g_pAudioEventSystem). Header-only
// until the audio subsystem gives its folder sources.
#include <memory>

#include "simcore/engine/Audio/HighLevel/EventSystem.h"

namespace Audio {

namespace detail {
inline std::unique_ptr<EventSystem>& OwnedEventSystem() {
  static std::unique_ptr<EventSystem> system;
  return system;
}
}  // namespace detail

// Makes the event system on the null back end or the platform's own, replacing one made
// here before, and makes it g_pAudioEventSystem. Never null.
inline EventSystem* CreateAudioEventSystem(bool nullBackEnd) {
  std::unique_ptr<EventSystem>& owned = detail::OwnedEventSystem();
  if (owned && g_pAudioEventSystem == owned.get()) g_pAudioEventSystem = nullptr;
  owned = std::make_unique<EventSystem>(nullBackEnd);
  g_pAudioEventSystem = owned.get();
  return owned.get();
}

// Shuts down and deletes the event system made by CreateAudioEventSystem; an event system
// installed by someone else stays.
inline void DestroyAudioEventSystem() {
  std::unique_ptr<EventSystem>& owned = detail::OwnedEventSystem();
  if (!owned) return;
  owned->ShutDown();
  if (g_pAudioEventSystem == owned.get()) g_pAudioEventSystem = nullptr;
  owned.reset();
}

}  // namespace Audio
