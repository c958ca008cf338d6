#include "simcore/engine/CBS/Spawners/CoWorldSpawner.h"

#include "simcore/engine/CBS/Spawners/CWorldSpawnerMgr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoWorldSpawner, ICoSpawner::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoWorldSpawner", 1,
                           rtti::gen::kMemComponents, true)

void CoWorldSpawner::RegisterSTTI(CRTTI*) {}
