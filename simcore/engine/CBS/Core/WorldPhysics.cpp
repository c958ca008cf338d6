#include "simcore/engine/CBS/Core/WorldPhysics.h"

#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/Levels/ILevel.h"

namespace cbs {

IPhysicsManager* GetPhysicsManager(WorldIndex world) {
  const ILevel* level = GetILevel(world);
  return level != nullptr ? level->GetBulletManager() : nullptr;
}

}  // namespace cbs
