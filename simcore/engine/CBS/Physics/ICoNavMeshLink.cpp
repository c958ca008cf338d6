#include "simcore/engine/CBS/Physics/ICoNavMeshLink.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoNavMeshLink, cbs::CComponent::GetSTTI(),
                           "engine/CBS/NavMesh/ICoNavMeshLink", 1, rtti::gen::kMemComponents, false)

void ICoNavMeshLink::RegisterSTTI(CRTTI*) {}
