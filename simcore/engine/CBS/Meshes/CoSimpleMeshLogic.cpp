#include "simcore/engine/CBS/Meshes/CoSimpleMeshLogic.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSimpleMeshLogic, ICoMeshLogic::GetSTTI(),
                           "engine/CBS/Meshes/CoSimpleMesh", 1, rtti::gen::kMemComponents, true)

void CoSimpleMeshLogic::RegisterSTTI(CRTTI*) {}
