#include "simcore/engine/CBS/Physics/CoContactSwitch.h"

QE_GEN_IMPLEMENT_COMPONENT(CoContactSwitch, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Physics/CoContactSwitch", 1, rtti::gen::kMemComponents, true)

void CoContactSwitch::RegisterSTTI(CRTTI*) {}
