#include "simcore/engine/CBS/Randomization/CoRandomizer.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRandomizer, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Randomization/CoRandomizer", 1, rtti::gen::kMemComponents,
                           true)

void CoRandomizer::RegisterSTTI(CRTTI*) {}
