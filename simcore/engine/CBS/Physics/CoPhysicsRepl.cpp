#include "simcore/engine/CBS/Physics/CoPhysicsRepl.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPhysicsRepl, CoPhysics::GetSTTI(), "engine/CBS/Physics/CoPhysics", 1,
                           rtti::gen::kMemComponents, true)

void CoPhysicsRepl::RegisterSTTI(CRTTI*) {}
