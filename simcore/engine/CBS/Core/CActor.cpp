#include "simcore/engine/CBS/Core/CActor.h"

#include "simcore/engine/CBS/Prefab/PrefabManager.h"

namespace cbs {

void CActor::OnPostCreate(contracts::ApiComponentOnPostCreate tag) {
  CEntity::OnPostCreate(tag);
  if (Prefab* prefab = GetPrefab()) prefab->OnActorCreated(this);
}

void CActor::OnDestroy(contracts::ApiComponentOnDestroy tag) {
  CEntity::OnDestroy(tag);
  if (Prefab* prefab = GetPrefab()) prefab->OnActorDestroyed(this);
}

}  // namespace cbs
