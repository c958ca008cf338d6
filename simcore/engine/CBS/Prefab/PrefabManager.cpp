// cbs::Prefab operations that need the entity-interface types.
#include <cstring>

#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

namespace cbs {

bool Prefab::LinkInterfaceToEntity(EntityInterface& iface, const CEntity* entity) const {
  (void)entity;
  const CRTTI* cls = iface.GetRTTI();
  if (cls == nullptr) return false;
  for (const PrefabInterfaceInfo& info : m_Interfaces)
    if (std::strcmp(info.interface_name.c_str(), cls->GetClassNameA()) == 0) return true;
  return false;
}

}  // namespace cbs
