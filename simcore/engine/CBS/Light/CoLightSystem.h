#pragma once
// CoLightSystem: the system of CoLight, registered under "CoLight". Each world it learns of gets
// an OnFrame and an OnFrameEditor system call; CoLightWorldData keeps the world's round-robin
// cursor into its lights.
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CoLight.h"

class CoLightWorldData {
 public:
  explicit CoLightWorldData(cbs::WorldIndex world) : m_World(world) {}
  cbs::WorldIndex GetWorldIndex() const { return m_World; }

  // Lights visited per frame and world; the host may change it.
  static std::int32_t s_NumLightToUpdatePerFrame;

  // Index of the first light that the next frame visits; 0 when the data is made.
  std::uint32_t m_Cursor = 0;

 private:
  cbs::WorldIndex m_World;
};

class CoLightSystem : public cbs::CComponentSystem<CoLight, CoLightWorldData> {
 public:
  // Adds (removes) the world's light frame calls for OnFrame and OnFrameEditor.
  void OnWorldCreated(cbs::WorldIndex world) override;
  void OnWorldDestroyed(cbs::WorldIndex world) override;

 private:
  // The light level-of-detail visit of one world; the visit itself belongs to the lighting
  // code, which has not been linked in yet.
  static void OnFrame(void* system, cbs::WorldIndex world, cbs::Call::TYPE kind);
};
