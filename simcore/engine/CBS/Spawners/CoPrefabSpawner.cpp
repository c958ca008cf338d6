#include "simcore/engine/CBS/Spawners/CoPrefabSpawner.h"

#include "simcore/engine/CBS/Spawners/CPrefabSpawnerMgr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPrefabSpawner, ICoSpawner::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoPrefabSpawner", 1,
                           rtti::gen::kMemComponents, true)

void CoPrefabSpawner::RegisterSTTI(CRTTI*) {}
