#pragma once
// CoSkeletonRepl: the replicated variant of the skeleton; no data of its own. Created in pool
// memory by its component system. Least form: the registered class; its fields and behaviour
// come with the rest of its subsystem.
#include "simcore/engine/CBS/Meshes/CoSkeleton.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSkeletonRepl : public CoSkeleton {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSkeletonRepl)
};
