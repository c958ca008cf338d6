#include "simcore/engine/CBS/Physics/CoPhysics.h"

#include "simcore/engine/CBS/Physics/CCoPhysicsMgr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPhysics, ICoPhysics::GetSTTI(), "engine/CBS/Physics/CoPhysics", 1,
                           rtti::gen::kMemComponents, true)

void CoPhysics::RegisterSTTI(CRTTI*) {}
