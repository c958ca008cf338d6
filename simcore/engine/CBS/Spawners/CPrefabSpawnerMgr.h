#pragma once
// CPrefabSpawnerMgr: the system of CoPrefabSpawner, registered under "CoPrefabSpawner", with its own
// per-world data class over the shared spawner layout.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Spawners/CoPrefabSpawner.h"
#include "simcore/engine/CBS/Spawners/SpawnerWorldData.h"

class CPrefabSpawnerWorldData : public SpawnerWorldData {
 public:
  using SpawnerWorldData::SpawnerWorldData;
};

class CPrefabSpawnerMgr : public cbs::CComponentSystem<CoPrefabSpawner, CPrefabSpawnerWorldData> {};
