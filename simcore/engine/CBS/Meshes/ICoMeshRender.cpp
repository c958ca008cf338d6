#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoMeshRender, ICoExtents::GetSTTI(), "engine/CBS/Meshes/ICoMesh", 1,
                           rtti::gen::kMemComponents, false)

void ICoMeshRender::RegisterSTTI(CRTTI*) {}
