#include "simcore/engine/CBS/Meshes/CoSkeletonCollidable.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSkeletonCollidable, ICoCollidable::GetSTTI(),
                           "engine/CBS/Meshes/CoSkeletonCollidable", 1, rtti::gen::kMemComponents,
                           true)

void CoSkeletonCollidable::RegisterSTTI(CRTTI*) {}
