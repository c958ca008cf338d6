#pragma once
// CoPhysicsReplMultiBody: the replicated variant for several bodies. Created in pool memory by
// its component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Physics/CoPhysics.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoPhysicsReplMultiBody : public CoPhysics {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoPhysicsReplMultiBody)
};
