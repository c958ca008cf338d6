#include "simcore/engine/CBS/Meshes/CoMeshHeightmapSubstitute.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMeshHeightmapSubstitute, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Meshes/CoMeshHeightmapSubstitute", 1,
                           rtti::gen::kMemComponents, true)

void CoMeshHeightmapSubstitute::RegisterSTTI(CRTTI*) {}
