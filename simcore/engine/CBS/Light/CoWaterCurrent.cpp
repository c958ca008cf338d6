#include "simcore/engine/CBS/Light/CoWaterCurrent.h"

QE_GEN_IMPLEMENT_COMPONENT(CoWaterCurrent, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Light/CoWaterCurrent", 1, rtti::gen::kMemComponents, true)

void CoWaterCurrent::RegisterSTTI(CRTTI*) {}
