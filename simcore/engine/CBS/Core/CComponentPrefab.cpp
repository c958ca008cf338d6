#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"

namespace cbs {

void CComponent::OnResolvePrefab(const SpawnContext&, const PrefabResolveContext& resolve) {
  if (const PrefabElement* element = GetPrefabElement()) element->SetupComponent(this, resolve);
}

}  // namespace cbs
