#include "simcore/engine/CBS/Core/EntitySpawnOrigin.h"

#include <algorithm>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"

namespace cbs {

namespace {

const PrefabEntityComponent* SpawnOriginComponentOf(const CEntity* entity) {
  return dynamic_cast<const PrefabEntityComponent*>(entity->GetPrefabElement());
}

}  // namespace

bool GetPrefabEntityComponents(const CEntity* entity, std::vector<const PrefabEntityComponent*>& out) {
  out.clear();
  for (const CEntity* e = entity; e != nullptr; e = e->GetEntity()) {
    const PrefabEntityComponent* component = SpawnOriginComponentOf(e);
    if (component == nullptr) {
      if (e->GetEntity() == nullptr) break;  // a root without one ends the walk
      out.clear();
      return false;
    }
    out.push_back(component);
  }
  std::reverse(out.begin(), out.end());
  return true;
}

EntitySpawnOrigin GetEntitySpawnOrigin(const PrefabEntityComponent* component) {
  if (component == nullptr) return EntitySpawnOrigin::NoPrefabComponent;
  return component->GetMoveToDynamicRoot() ? EntitySpawnOrigin::MovedToDynamicRoot : EntitySpawnOrigin::SpawnedInPlace;
}

EntitySpawnOrigin GetEntitySpawnOrigin(const CEntity* entity) {
  return GetEntitySpawnOrigin(entity != nullptr ? SpawnOriginComponentOf(entity) : nullptr);
}

}  // namespace cbs
