#include "simcore/engine/CBS/Spawners/CoRegionLoader.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRegionLoader, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoRegionLoader", 1,
                           rtti::gen::kMemComponents, true)

void CoRegionLoader::RegisterSTTI(CRTTI*) {}
