// Handle renewal and the level lookups of pooled objects.
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Levels/CLevel.h"

namespace cbs {

CLevel* GetCLevel(WorldIndex world) {
  if (world < 0 || world > 63 || g_pGame == nullptr) return nullptr;
  return g_pGame->GetLevelByWorldIndex(world);
}

ILevel* GetILevel(WorldIndex world) {
  CLevel* level = GetCLevel(world);
  return level != nullptr ? static_cast<ILevel*>(level) : nullptr;
}

void CBaseObject::InvalidateHandle(contracts::ApiInvalidatePointer) {
  if (m_Handle != detail::kNullHandle) GetComponentsPool().Invalidate(m_Handle);
}

CLevel* CBaseObject::GetCLevel() const { return cbs::GetCLevel(static_cast<WorldIndex>(GetWorldId())); }

ILevel* CBaseObject::GetILevel() const { return cbs::GetILevel(static_cast<WorldIndex>(GetWorldId())); }

}  // namespace cbs
