#pragma once
// CoLodSpawner: spawns the detailed or the coarse prefab of a place. Created in pool memory by
// its system CLodSpawnerMgr. Least form: the registered class; its fields and behaviour come
// with the rest of its subsystem.
#include "simcore/engine/CBS/Spawners/ICoSpawner.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CLodSpawnerMgr;
class CLodSpawnerWorldData;

class CoLodSpawner : public ICoSpawner {
  QE_GEN_DECLARE_COMPONENT_WD(CoLodSpawner, CLodSpawnerWorldData, CLodSpawnerMgr)
};
