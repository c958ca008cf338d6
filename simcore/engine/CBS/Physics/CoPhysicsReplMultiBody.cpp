#include "simcore/engine/CBS/Physics/CoPhysicsReplMultiBody.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPhysicsReplMultiBody, CoPhysics::GetSTTI(),
                           "engine/CBS/Physics/CoPhysics", 1, rtti::gen::kMemComponents, true)

void CoPhysicsReplMultiBody::RegisterSTTI(CRTTI*) {}
