#include "simcore/engine/CBS/Replication/ICoReplicator.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoReplicator, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Replication/ICoReplicator", 1, rtti::gen::kMemComponents,
                           false)

void ICoReplicator::RegisterSTTI(CRTTI*) {}
