#pragma once
// Replication::Features: the replication link of an entity or game object, its replication
// object and its persistence. Holders keep an observer pointer: the record belongs to a
// replicator component (while connected) or is the process-wide default.
#include "platform/basekit/kvl/observer_ptr.h"

namespace Replication {

class IObject;
class IPersistence;

struct Features {
  IObject& object;
  IPersistence& persistence;
};

// The shared link of everything that does not replicate: a NonreplicableObject and a
// NullPersistence. Never null; the same record for the whole process (built at load, so
// there is no first-use race).
kvl::observer_ptr<Features> DefaultFeatures();

}  // namespace Replication
