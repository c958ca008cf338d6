#include "simcore/engine/CBS/Core/CComponentBase.h"

#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace cbs {

void CComponentBase::SetLowLevelActive(bool active) {
  m_LowLevelActive = active;
  // Only the pool writes a handle into an object, and only into one it placed; the chunk
  // base is aligned to the chunk size, so the object's own address finds its active bit.
  if (GetHandle() != detail::kNullHandle) ComponentsPool::SetActiveInPlace(this, active);
}

}  // namespace cbs
