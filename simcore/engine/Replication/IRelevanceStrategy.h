#pragma once
// IRelevanceStrategy: the embedded object that decides how relevant a replicated object is
// to a peer and what happens when it stops being so. Least form: the registered abstract
// base; its operations belong to the relevance strategies of the replication subsystem.
#include "simcore/engine/Rtti/CEmbeddedObject.h"

class IRelevanceStrategy : public CEmbeddedObject {
  QE_RTTI_DECLARE_CLASS(IRelevanceStrategy)
};
