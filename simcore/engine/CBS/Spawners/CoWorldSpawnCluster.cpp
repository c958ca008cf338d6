#include "simcore/engine/CBS/Spawners/CoWorldSpawnCluster.h"

QE_GEN_IMPLEMENT_COMPONENT(CoWorldSpawnCluster, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoWorldSpawnCluster", 1,
                           rtti::gen::kMemComponents, true)

void CoWorldSpawnCluster::RegisterSTTI(CRTTI*) {}
