#include "simcore/engine/CBS/WorldBuilding/CoPathMarkersGeneratorData.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPathMarkersGeneratorData, cbs::CComponent::GetSTTI(),
                           "engine/CBS/WorldBuilding/CoPathMarkersGeneratorData", 1,
                           rtti::gen::kMemComponents, true)

void CoPathMarkersGeneratorData::RegisterSTTI(CRTTI*) {}
