#include "simcore/engine/CBS/Light/CoFlickeringSystem.h"

#include "simcore/engine/CBS/Core/CSystemCallManager.h"

void CoFlickeringSystem::OnWorldCreated(cbs::WorldIndex world) {
  GetSystemCallManager().AddSystemCall(world, this, this, &CoFlickeringSystem::OnFrameAlways,
                                       kFrameAlways);
}

void CoFlickeringSystem::OnWorldDestroyed(cbs::WorldIndex world) {
  GetSystemCallManager().RemoveSystemCall(world, this, this, &CoFlickeringSystem::OnFrameAlways,
                                          kFrameAlways);
}

void CoFlickeringSystem::OnFrameAlways(void*, cbs::WorldIndex, cbs::Call::TYPE) {}
