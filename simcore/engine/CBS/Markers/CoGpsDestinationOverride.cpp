#include "simcore/engine/CBS/Markers/CoGpsDestinationOverride.h"

QE_GEN_IMPLEMENT_COMPONENT(CoGpsDestinationOverride, cbs::CComponent::GetSTTI(),
                           "engine_gen/generated/CoGpsDestinationOverride.gen", 1,
                           rtti::gen::kMemComponents, true)

void CoGpsDestinationOverride::RegisterSTTI(CRTTI*) {}
