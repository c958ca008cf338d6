#pragma once
// CLodSpawnerMgr: the system of CoLodSpawner, registered under "CoLodSpawner", with its own
// per-world data class over the shared spawner layout.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Spawners/CoLodSpawner.h"
#include "simcore/engine/CBS/Spawners/SpawnerWorldData.h"

class CLodSpawnerWorldData : public SpawnerWorldData {
 public:
  using SpawnerWorldData::SpawnerWorldData;
};

class CLodSpawnerMgr : public cbs::CComponentSystem<CoLodSpawner, CLodSpawnerWorldData> {};
