#include "simcore/engine/CBS/Physics/CoGroundAligner.h"

QE_GEN_IMPLEMENT_COMPONENT(CoGroundAligner, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Physics/CoGroundAligner", 1, rtti::gen::kMemComponents, true)

void CoGroundAligner::RegisterSTTI(CRTTI*) {}
