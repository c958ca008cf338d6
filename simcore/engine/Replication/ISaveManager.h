#pragma once
// ISaveManager: the game's save-game manager as game code sees it. Least form: identity
// only; the save operations arrive with the persistent-storage subsystem.
class ISaveManager {
 public:
  virtual ~ISaveManager() = default;
};
