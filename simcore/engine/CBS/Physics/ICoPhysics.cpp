#include "simcore/engine/CBS/Physics/ICoPhysics.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoPhysics, cbs::CComponent::GetSTTI(), "engine/CBS/Physics/CoPhysics",
                           1, rtti::gen::kMemComponents, false)

void ICoPhysics::RegisterSTTI(CRTTI*) {}
