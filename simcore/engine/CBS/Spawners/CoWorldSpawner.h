#pragma once
// CoWorldSpawner: spawns the world content of its area. Created in pool memory by its system
// CWorldSpawnerMgr. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Spawners/ICoSpawner.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CWorldSpawnerMgr;
class CWorldSpawnerWorldData;

class CoWorldSpawner : public ICoSpawner {
  QE_GEN_DECLARE_COMPONENT_WD(CoWorldSpawner, CWorldSpawnerWorldData, CWorldSpawnerMgr)
};
