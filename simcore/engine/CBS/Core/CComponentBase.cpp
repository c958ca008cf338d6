#include "simcore/engine/CBS/Core/CComponentBase.h"

#include "simcore/engine/CBS/Core/Detail/LifecycleInline.h"

namespace cbs {

void CComponentBase::SetLowLevelActive(bool active) { SetLowLevelActiveInline(active); }

}  // namespace cbs
