#include "simcore/engine/CBS/Light/CoFlickering.h"

#include "simcore/engine/CBS/Light/CoFlickeringSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoFlickering, cbs::CComponent::GetSTTI(),
                           "engine_gen/generated/CoFlickering", 1, rtti::gen::kMemComponents, true)

void CoFlickering::RegisterSTTI(CRTTI*) {}
