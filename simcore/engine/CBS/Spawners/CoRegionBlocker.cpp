#include "simcore/engine/CBS/Spawners/CoRegionBlocker.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRegionBlocker, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoRegionBlocker", 1,
                           rtti::gen::kMemComponents, true)

void CoRegionBlocker::RegisterSTTI(CRTTI*) {}
