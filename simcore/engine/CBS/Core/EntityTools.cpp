#include "simcore/engine/CBS/Core/EntityTools.h"

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/Levels/ILevel.h"

namespace cbs {

namespace {

// The entity's level's dynamic root, resolved once per query; null without level or root.
const CEntity* EtDynamicRootOf(const CEntity& entity) {
  const ILevel* level = entity.GetLevel();
  return level != nullptr ? level->GetDynamicRootEntity().Get() : nullptr;
}

}  // namespace

bool IsInDynamicRoot(CPointer<CEntity> pointer, bool includeMarked) {
  const CEntity* entity = pointer.Get();
  if (entity == nullptr) return false;
  const CEntity* root = EtDynamicRootOf(*entity);
  for (const CEntity* current = entity; current->GetEntity() != nullptr; current = current->GetEntity()) {
    if (includeMarked) {
      const PrefabEntityComponent* element = current->GetPrefabEntityComponent();
      if (element != nullptr && element->GetMoveToDynamicRoot()) return true;
    }
    if (root != nullptr && current->GetEntity() == root) return true;
  }
  return false;
}

bool IsAnyAncestorAlwaysSpawned(CPointer<CEntity> pointer) {
  const CEntity* top = pointer.Get();
  if (top == nullptr) return false;
  const CEntity* root = EtDynamicRootOf(*top);
  while (top->GetEntity() != nullptr && top->GetEntity() != root) top = top->GetEntity();
  const PrefabEntityComponent* element = top->GetPrefabEntityComponent();
  return element != nullptr && element->GetAlwaysSpawned();
}

}  // namespace cbs
