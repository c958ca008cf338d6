#include "simcore/engine/CBS/Physics/ICoMeshPartClothSet.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoMeshPartClothSet, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Physics/ICoMeshPartClothSet", 1, rtti::gen::kMemComponents,
                           false)

void ICoMeshPartClothSet::RegisterSTTI(CRTTI*) {}
