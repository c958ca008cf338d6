#include "simcore/engine/CBS/Replication/CoReplicator.h"

QE_GEN_IMPLEMENT_COMPONENT(CoReplicator, ICoReplicator::GetSTTI(),
                           "engine/CBS/Replication/CoReplicator", 1, rtti::gen::kMemComponents,
                           true)

void CoReplicator::RegisterSTTI(CRTTI*) {}
