#include "simcore/engine/CBS/Spawners/ICoSpawner.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoSpawner, ICoExtents::GetSTTI(),
                           "engine/engine/CBS/Spawners/ICoSpawner", 1, rtti::gen::kMemComponents,
                           false)

void ICoSpawner::RegisterSTTI(CRTTI*) {}
