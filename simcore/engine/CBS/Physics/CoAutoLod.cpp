#include "simcore/engine/CBS/Physics/CoAutoLod.h"

QE_GEN_IMPLEMENT_COMPONENT(CoAutoLod, cbs::CComponent::GetSTTI(), "engine/CBS/Physics/CoAutoLod", 1,
                           rtti::gen::kMemComponents, true)

void CoAutoLod::RegisterSTTI(CRTTI*) {}
