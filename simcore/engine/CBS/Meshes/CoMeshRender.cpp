#include "simcore/engine/CBS/Meshes/CoMeshRender.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMeshRender, ICoMeshRender::GetSTTI(), "engine/CBS/Meshes/CoMesh", 1,
                           rtti::gen::kMemComponents, true)

void CoMeshRender::RegisterSTTI(CRTTI*) {}
