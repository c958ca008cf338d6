#include "simcore/engine/CBS/Placer/CoPlacerSplineConnector.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlacerSplineConnector, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Placer/CoPlacerSplineConnector", 1,
                           rtti::gen::kMemComponents, true)

void CoPlacerSplineConnector::RegisterSTTI(CRTTI*) {}
