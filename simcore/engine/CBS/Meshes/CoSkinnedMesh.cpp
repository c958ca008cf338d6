#include "simcore/engine/CBS/Meshes/CoSkinnedMesh.h"

#include "simcore/engine/CBS/Meshes/CoSkinnedMeshSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSkinnedMesh, ICoMeshRender::GetSTTI(),
                           "engine/CBS/Meshes/CoSkinnedMesh", 1, rtti::gen::kMemComponents, true)

void CoSkinnedMesh::RegisterSTTI(CRTTI*) {}
