#pragma once
// ILevel: the loaded level as other subsystems hold it; CLevel implements it. A level is one
// world of the entity-component system, so the interface carries the world's identity and
// index (-1 until the game assigns one), and what entities ask of their level.
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CWorldBase.h"

namespace cbs {
class CEntity;
class SpawnRegistry;
}  // namespace cbs

class ILevel : public cbs::CWorldBase {
 public:
  ~ILevel() override = default;

  // The level's clock and last time step in seconds; 0 here.
  virtual float GetTime() const { return 0.f; }
  virtual float GetTimeDelta() const { return 0.f; }
  // The handle of the level's dynamic root entity (entities that leave their spawn place go
  // under it); the null handle when the level has none.
  virtual cbs::CPointer<cbs::CEntity> GetDynamicRootEntity() const { return {}; }
  // The bindings between spawners and what they spawned; null for a level without one.
  virtual cbs::SpawnRegistry* GetSpawnRegistry() { return nullptr; }
};
