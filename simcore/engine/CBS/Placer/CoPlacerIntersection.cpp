#include "simcore/engine/CBS/Placer/CoPlacerIntersection.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlacerIntersection, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Placer/CoPlacerIntersection", 1, rtti::gen::kMemComponents,
                           true)

void CoPlacerIntersection::RegisterSTTI(CRTTI*) {}
