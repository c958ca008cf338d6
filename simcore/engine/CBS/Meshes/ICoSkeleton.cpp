#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoSkeleton, CoHierarchy::GetSTTI(), "engine/CBS/Meshes/ICoSkeleton", 1,
                           rtti::gen::kMemComponents, false)

void ICoSkeleton::RegisterSTTI(CRTTI*) {}
