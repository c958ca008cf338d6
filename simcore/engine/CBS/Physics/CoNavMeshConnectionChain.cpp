#include "simcore/engine/CBS/Physics/CoNavMeshConnectionChain.h"

QE_GEN_IMPLEMENT_COMPONENT(CoNavMeshConnectionChain, ICoNavMeshLink::GetSTTI(),
                           "engine/CBS/NavMesh/CoNavMeshConnectionChain", 1,
                           rtti::gen::kMemComponents, true)

void CoNavMeshConnectionChain::RegisterSTTI(CRTTI*) {}
