#include "simcore/engine/Face/CoSolidHeadController.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSolidHeadController, cbs::CComponent::GetSTTI(),
                           "engine/Face/CoSolidHeadController", 1, rtti::gen::kMemComponents, true)

void CoSolidHeadController::RegisterSTTI(CRTTI*) {}
