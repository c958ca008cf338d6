#include "simcore/engine/CBS/Physics/ICoNavMeshMarker.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoNavMeshMarker, cbs::CComponent::GetSTTI(),
                           "engine_gen/generated/ICoNavMeshMarker", 1, rtti::gen::kMemComponents,
                           false)

void ICoNavMeshMarker::RegisterSTTI(CRTTI*) {}
