#include "simcore/engine/CBS/Meshes/CoMeshLogic.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMeshLogic, ICoMeshLogic::GetSTTI(), "engine/CBS/Meshes/CoMesh", 1,
                           rtti::gen::kMemComponents, true)

void CoMeshLogic::RegisterSTTI(CRTTI*) {}
