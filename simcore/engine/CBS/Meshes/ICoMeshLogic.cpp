#include "simcore/engine/CBS/Meshes/ICoMeshLogic.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoMeshLogic, ICoCollidable::GetSTTI(), "engine/CBS/Meshes/ICoMesh", 1,
                           rtti::gen::kMemComponents, false)

void ICoMeshLogic::RegisterSTTI(CRTTI*) {}
