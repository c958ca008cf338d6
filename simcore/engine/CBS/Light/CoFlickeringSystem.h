#pragma once
// CoFlickeringSystem: the system of CoFlickering, registered under "CoFlickering". Keeps the
// registered flickers in registration order, each with its frames-to-skip countdown; the list
// is freed with the system.
#include <cstdint>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CoFlickering.h"

class CoFlickeringSystem
    : public cbs::CComponentSystem<CoFlickering, cbs::CSystemWorldData<CoFlickering>> {
 public:
  struct SFlickerEntry {
    CoFlickering* m_Component = nullptr;
    std::int32_t m_FramesToSkip = 0;
  };

  const std::vector<SFlickerEntry>& GetFlickers() const { return m_Flickers; }

  // Adds (removes) the world's flicker frame call, of the running mode's frame kind (OnFrame,
  // or OnFrameEditor in the editor).
  void OnWorldCreated(cbs::WorldIndex world) override;
  void OnWorldDestroyed(cbs::WorldIndex world) override;

  // The frame call kind that follows the running mode.
  static constexpr cbs::Call::TYPE kFrameAlways = static_cast<cbs::Call::TYPE>(6);

 private:
  // Steps the registered flickers; the stepping belongs to the flicker code, not linked in yet.
  static void OnFrameAlways(void* system, cbs::WorldIndex world, cbs::Call::TYPE kind);

  std::vector<SFlickerEntry> m_Flickers;
};
