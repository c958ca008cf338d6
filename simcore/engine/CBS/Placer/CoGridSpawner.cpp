#include "simcore/engine/CBS/Placer/CoGridSpawner.h"

QE_GEN_IMPLEMENT_COMPONENT(CoGridSpawner, ICoExtents::GetSTTI(), "engine/CBS/Placer/CoGridSpawner",
                           1, rtti::gen::kMemComponents, true)

void CoGridSpawner::RegisterSTTI(CRTTI*) {}
