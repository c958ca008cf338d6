#include "simcore/engine/Levels/CLevel.h"

#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTI, CLevel, CGSObject, 0x1000, static_cast<EMem::TYPE>(93))

// The level declares no reflected fields of its own yet.
void CLevel::RegisterSTTI(CRTTI*) {}

void CLevel::SpawnRootEntities() {
  // Level files carry no entities yet, so there is nothing to spawn; the first sync still
  // runs so that components created while the level loaded finish their deferred work.
  const cbs::WorldIndex world = GetWorldIndex();
  if (world < 0) return;
  cbs::CComponentSystemManager::Get().CallRegularHandlersForAll(world, cbs::Call::OnSync);
}
