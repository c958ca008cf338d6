#pragma once
// ReplicatedStateChangeStrategy: the relevance strategy of objects whose replicated state
// changes are what matters. Registered by hand with the generated-class pattern; no fields.
#include "simcore/engine/Replication/IRelevanceStrategy.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ReplicatedStateChangeStrategy : public IRelevanceStrategy {
  QE_GEN_DECLARE_CLASS(ReplicatedStateChangeStrategy)
};
