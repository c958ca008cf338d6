#include "simcore/engine/CBS/Spawners/CoLodSpawner.h"

#include "simcore/engine/CBS/Spawners/CLodSpawnerMgr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoLodSpawner, ICoSpawner::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoLodSpawner", 1, rtti::gen::kMemComponents,
                           true)

void CoLodSpawner::RegisterSTTI(CRTTI*) {}
