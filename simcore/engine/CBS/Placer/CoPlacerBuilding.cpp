#include "simcore/engine/CBS/Placer/CoPlacerBuilding.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlacerBuilding, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Placer/CoPlacerBuilding", 1, rtti::gen::kMemComponents, true)

void CoPlacerBuilding::RegisterSTTI(CRTTI*) {}
