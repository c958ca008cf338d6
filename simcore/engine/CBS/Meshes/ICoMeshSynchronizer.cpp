#include "simcore/engine/CBS/Meshes/ICoMeshSynchronizer.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoMeshSynchronizer, ICoExtents::GetSTTI(), "engine/CBS/Meshes/ICoMesh",
                           1, rtti::gen::kMemComponents, false)

void ICoMeshSynchronizer::RegisterSTTI(CRTTI*) {}
