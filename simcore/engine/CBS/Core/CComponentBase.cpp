#include "simcore/engine/CBS/Core/CComponentBase.h"

#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace cbs {

void CComponentBase::SetLowLevelActive(bool active) {
  m_LowLevelActive = active;
  if (m_Handle != detail::kNullHandle) GetComponentsPool().SetActive(m_Handle, active);
}

}  // namespace cbs
