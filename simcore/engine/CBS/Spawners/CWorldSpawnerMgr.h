#pragma once
// CWorldSpawnerMgr: the system of CoWorldSpawner, registered under "CoWorldSpawner", with the
// per-world data CWorldSpawnerWorldData. The spawn passes and the cluster list belong to the
// world-spawning code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Spawners/CoWorldSpawner.h"

class CWorldSpawnerWorldData {
 public:
  explicit CWorldSpawnerWorldData(cbs::WorldIndex world);
  ~CWorldSpawnerWorldData();
  CWorldSpawnerWorldData(const CWorldSpawnerWorldData&) = delete;
  CWorldSpawnerWorldData& operator=(const CWorldSpawnerWorldData&) = delete;

  cbs::WorldIndex GetWorldIndex() const { return m_World; }

  // Squared horizontal distance within which a position counts as the spawn camera's, and
  // the height difference within which it does.
  static float s_SpawnCameraValidDistance2;
  static float s_SpawnCameraYTolerance;

 private:
  cbs::WorldIndex m_World;
};

class CWorldSpawnerMgr : public cbs::CComponentSystem<CoWorldSpawner, CWorldSpawnerWorldData> {};
