#pragma once
// IGame: the game object as the host and the game-script module see it. The host's game
// class derives from it; the class factory pairs it with a CGame engine object, to which
// nearly every operation forwards. The host overrides the notifications it needs.
#include <cstdint>

#include "simcore/engine/GameScript/IGSObject.h"

class CGame;
class CRTTIVoidMethod;

class IGame : public IGSObject {
  QE_RTTI_DECLARE_CLASS(IGame)

 public:
  static constexpr std::uint8_t kRunModeEditor = 1;

  IGame() = default;
  ~IGame() override = default;

  // Stores the engine object when it is a CGame; null otherwise.
  void SetEngineObject(CGSObject* engine) override;
  const IGame* GetGameObject() const override { return this; }
  IGame* GetGameObject() override { return this; }

  // --- Host notifications (empty in the base)
  // Once per game object, after its first logic frame.
  virtual void OnFirstLogicFrame() {}

  // --- Forwarded to the engine object (no effect, 0 or false without one)
  CGame* GetEngineGame() const { return m_Game; }
  // One frame step; answers the game's exit code.
  int Main();
  // Asks the game window to close; the next step posts the quit message.
  void ExitGame();
  // Waits for the logic task and the render work in flight.
  void WaitForPipelineThreads();
  // "" when CreateGame was given no directory.
  const char* GetGameDirectoryName() const;
  std::uint32_t GetConstantTimeDeltaUs() const;
  // Runs `method` on `object` at the end of the next tick; duplicates, null objects and
  // null methods are ignored.
  void CallOnFrameEnd(IGSObject* object, const CRTTIVoidMethod* method);
  void RemoveFromFrameEnd(IGSObject* object, const CRTTIVoidMethod* method);
  void RemoveFromFrameEnd(IGSObject* object);

  // True when the engine runs inside the editor.
  bool IsEditor() const { return m_RunMode == kRunModeEditor; }
  void SetRunMode(std::uint8_t mode) { m_RunMode = mode; }

  // The running game object; null before CreateGame and after DestroyGame.
  static IGame* GetGame() { return s_Game; }
  // Installs (or, with null, removes) the running game object.
  static void SetGame(IGame* game) { s_Game = game; }

 private:
  CGame* m_Game = nullptr;
  void* m_OnlineFrameObject = nullptr;
  void* m_Platform = nullptr;
  void* m_Services = nullptr;
  std::uint8_t m_RunMode = 0;
  static inline IGame* s_Game = nullptr;
};
