#pragma once
// The physics manager of a world, for code that holds a world index rather than an entity.
#include "simcore/engine/Rtti/Fwd.h"

class IPhysicsManager;

namespace cbs {

// The physics manager of the world's level; null for an index outside 0..63, a world without a
// level or a level without physics.
IPhysicsManager* GetPhysicsManager(WorldIndex world);

}  // namespace cbs
