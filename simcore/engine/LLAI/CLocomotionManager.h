#pragma once
// LLAI::ILocomotionManager and its engine implementation LLAI::CLocomotionManager, least
// form: the engine start-up makes one per game (IGame::GetLocomotionManager) and the game's
// teardown deletes it. No locomotion data loads yet; the manager keeps the live-coding
// handle it was given. Header-only.

namespace LLAI {

class ILocomotionManager {
 public:
  virtual ~ILocomotionManager() = default;
  // The live-coding handle given at creation; null when the game has none.
  virtual void* GetLppHandle() const = 0;
};

class CLocomotionManager final : public ILocomotionManager {
 public:
  explicit CLocomotionManager(void* lppHandle) : m_LppHandle(lppHandle) {}
  void* GetLppHandle() const override { return m_LppHandle; }

 private:
  void* m_LppHandle;
};

}  // namespace LLAI
