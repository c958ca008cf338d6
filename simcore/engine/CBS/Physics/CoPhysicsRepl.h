#pragma once
// CoPhysicsRepl: the replicated variant of the physics component. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Physics/CoPhysics.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoPhysicsRepl : public CoPhysics {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoPhysicsRepl)
};
