#pragma once
// bp::BehaviorPlaceManager, least form: the manager of behaviour places, made once per game
// by the engine start-up (IGame::GetBehaviorPlaceManager) and deleted by the game's
// teardown. No behaviour place registers yet. Header-only.
#include <cstddef>

namespace bp {

class BehaviorPlaceManager {
 public:
  // Registered behaviour places; always 0 until places come with their subsystem.
  std::size_t GetPlaceCount() const { return 0; }
};

}  // namespace bp
