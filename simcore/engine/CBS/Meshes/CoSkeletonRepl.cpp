#include "simcore/engine/CBS/Meshes/CoSkeletonRepl.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSkeletonRepl, CoSkeleton::GetSTTI(), "engine/CBS/Meshes/CoSkeleton", 1,
                           rtti::gen::kMemComponents, true)

void CoSkeletonRepl::RegisterSTTI(CRTTI*) {}
