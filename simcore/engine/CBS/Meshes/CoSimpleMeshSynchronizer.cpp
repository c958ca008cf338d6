#include "simcore/engine/CBS/Meshes/CoSimpleMeshSynchronizer.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSimpleMeshSynchronizer, ICoMeshSynchronizer::GetSTTI(),
                           "engine/CBS/Meshes/CoMeshSynchronizer", 1, rtti::gen::kMemComponents,
                           true)

void CoSimpleMeshSynchronizer::RegisterSTTI(CRTTI*) {}
