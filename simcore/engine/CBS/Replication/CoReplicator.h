#pragma once
// CoReplicator: replicates its entity. Created in pool memory by its component system. Least
// form: the registered class; its fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Replication/ICoReplicator.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoReplicator : public ICoReplicator {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoReplicator)
};
