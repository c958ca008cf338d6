#pragma once
// CoPrefabSpawner: spawns one of its prefabs on request. Created in pool memory by its system
// CPrefabSpawnerMgr. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Spawners/ICoSpawner.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CPrefabSpawnerMgr;
class CPrefabSpawnerWorldData;

class CoPrefabSpawner : public ICoSpawner {
  QE_GEN_DECLARE_COMPONENT_WD(CoPrefabSpawner, CPrefabSpawnerWorldData, CPrefabSpawnerMgr)
};
