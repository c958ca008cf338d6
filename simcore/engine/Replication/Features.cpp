#include "simcore/engine/Replication/Features.h"

#include "simcore/engine/Replication/NonreplicableObject.h"
#include "simcore/engine/Replication/NullPersistence.h"

namespace Replication {

namespace {

// Constant-initialised: usable from any load-time constructor, never rebuilt.
constinit NonreplicableObject g_DefaultReplicationObject;
constinit NullPersistence g_DefaultReplicationPersistence;
constinit Features g_DefaultReplicationFeatures{g_DefaultReplicationObject, g_DefaultReplicationPersistence};

}  // namespace

kvl::observer_ptr<Features> DefaultFeatures() { return kvl::observer_ptr<Features>(&g_DefaultReplicationFeatures); }

}  // namespace Replication
