#include "simcore/engine/CBS/Prefab/PrefabResolveContext.h"

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"

namespace cbs {

CComponentBase* PrefabResolveContext::FindObjectByPcid(pcid_t pcid) const {
  if (m_Entity == nullptr) return nullptr;
  if (pcid == pcid_t{0}) return m_Entity;
  if (pcid == static_cast<pcid_t>(~0u)) return nullptr;
  return rtti::detail::FindEntityComponentByPcId(m_Entity, static_cast<std::uint32_t>(pcid));
}

}  // namespace cbs
