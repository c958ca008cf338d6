#include "simcore/engine/CBS/Placer/CoFlattenedPrefabSpawner.h"

QE_GEN_IMPLEMENT_COMPONENT(CoFlattenedPrefabSpawner, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Placer/CoFlattenedPrefabSpawner", 1,
                           rtti::gen::kMemComponents, true)

void CoFlattenedPrefabSpawner::RegisterSTTI(CRTTI*) {}
