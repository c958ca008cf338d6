#pragma once
// CoSkeleton: a skeleton of bones placed under its hierarchy. Created in pool memory by its
// system CoSkeletonSystem. Least form: the registered class; its fields and behaviour come with
// the rest of its subsystem.
#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSkeletonSystem;

class CoSkeleton : public ICoSkeleton {
  QE_GEN_DECLARE_COMPONENT(CoSkeleton, CoSkeletonSystem)
};
