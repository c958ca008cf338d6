#include "simcore/engine/CBS/Physics/CoClimbingHandleGrid.h"

QE_GEN_IMPLEMENT_COMPONENT(CoClimbingHandleGrid, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Physics/CoClimbingHandleGrid", 1, rtti::gen::kMemComponents,
                           true)

void CoClimbingHandleGrid::RegisterSTTI(CRTTI*) {}
