#pragma once
// Where an entity's prefab description comes from: the prefab entity components of an entity
// and its ancestors, and how the entity was spawned.
#include <vector>

namespace cbs {

class CEntity;
class PrefabEntityComponent;

enum class EntitySpawnOrigin : int {
  SpawnedInPlace = 0,           // from a prefab entity component, where it stands
  NoPrefabComponent = 1,     // the entity has no prefab entity component
  MovedToDynamicRoot = 2,  // its prefab entity component moves it under the dynamic root
};

// The prefab entity components of `entity` and its ancestors, the root's first. False (out
// empty) when an entity below the root has none; a root without one ends the walk.
bool GetPrefabEntityComponents(const CEntity* entity, std::vector<const PrefabEntityComponent*>& out);
// NoPrefabComponent for null.
EntitySpawnOrigin GetEntitySpawnOrigin(const PrefabEntityComponent* component);
EntitySpawnOrigin GetEntitySpawnOrigin(const CEntity* entity);

}  // namespace cbs
