#include "simcore/engine/CBS/Core/CComponentBase.h"

#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace cbs {

void CComponentBase::SetLowLevelActive(bool active) {
  m_LowLevelActive = active;
  if (GetHandle() != detail::kNullHandle) GetComponentsPool().SetActive(GetHandle(), active);
}

}  // namespace cbs
