#pragma once
// CoFogVolumeSystem: the system of CoFogVolume, registered under "CoFogVolume", with its own
// per-world data (the world index only). Its per-world fog work belongs to the lighting code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CoFogVolume.h"

class CoFogVolumeWorldData {
 public:
  explicit CoFogVolumeWorldData(cbs::WorldIndex world) : m_World(world) {}
  cbs::WorldIndex GetWorldIndex() const { return m_World; }

 private:
  cbs::WorldIndex m_World;
};

class CoFogVolumeSystem : public cbs::CComponentSystem<CoFogVolume, CoFogVolumeWorldData> {};
