#include "simcore/engine/CBS/Physics/CoAutoPlacement.h"

QE_GEN_IMPLEMENT_COMPONENT(CoAutoPlacement, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Physics/CoAutoPlacement", 1, rtti::gen::kMemComponents, true)

void CoAutoPlacement::RegisterSTTI(CRTTI*) {}
