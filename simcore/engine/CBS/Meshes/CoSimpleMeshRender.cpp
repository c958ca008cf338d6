#include "simcore/engine/CBS/Meshes/CoSimpleMeshRender.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSimpleMeshRender, ICoMeshRender::GetSTTI(),
                           "engine/CBS/Meshes/CoSimpleMesh", 1, rtti::gen::kMemComponents, true)

void CoSimpleMeshRender::RegisterSTTI(CRTTI*) {}
