#include "simcore/engine/CBS/Markers/CoDestination.h"

QE_GEN_IMPLEMENT_COMPONENT(CoDestination, cbs::CComponent::GetSTTI(),
                           "engine_gen/generated/CoDestination.gen", 1, rtti::gen::kMemComponents,
                           true)

void CoDestination::RegisterSTTI(CRTTI*) {}
