#pragma once
// The game object the host drives, reduced to what the engine core asks of it so far: its
// existence and its run mode (1 = running inside the editor). The one instance is set by
// its creator and read from any thread after start-up.
#include <cstdint>

class IGame {
 public:
  static constexpr std::uint8_t kRunModeEditor = 1;

  IGame() = default;
  virtual ~IGame() = default;

  // True when the engine runs inside the editor.
  bool IsEditor() const { return m_RunMode == kRunModeEditor; }
  void SetRunMode(std::uint8_t mode) { m_RunMode = mode; }

  // The running game object; null before CreateGame and after DestroyGame.
  static IGame* GetGame() { return s_Game; }
  // Installs (or, with null, removes) the running game object.
  static void SetGame(IGame* game) { s_Game = game; }

 private:
  std::uint8_t m_RunMode = 0;
  static inline IGame* s_Game = nullptr;
};
