#include "simcore/engine/CBS/Physics/CoPhysicsWaker.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPhysicsWaker, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Physics/CoPhysicsWaker", 1, rtti::gen::kMemComponents, true)

void CoPhysicsWaker::RegisterSTTI(CRTTI*) {}
