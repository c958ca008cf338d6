#include "simcore/engine/CBS/Meshes/CoSkeleton.h"

#include "simcore/engine/CBS/Meshes/CoSkeletonSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSkeleton, ICoSkeleton::GetSTTI(), "engine/CBS/Meshes/CoSkeleton", 1,
                           rtti::gen::kMemComponents, true)

void CoSkeleton::RegisterSTTI(CRTTI*) {}
