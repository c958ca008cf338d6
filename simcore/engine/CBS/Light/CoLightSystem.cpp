#include "simcore/engine/CBS/Light/CoLightSystem.h"

#include "simcore/engine/CBS/Core/CSystemCallManager.h"

std::int32_t CoLightWorldData::s_NumLightToUpdatePerFrame = 300;

void CoLightSystem::OnWorldCreated(cbs::WorldIndex world) {
  GetSystemCallManager().AddSystemCall(world, this, this, &CoLightSystem::OnFrame,
                                       cbs::Call::OnFrame);
  GetSystemCallManager().AddSystemCall(world, this, this, &CoLightSystem::OnFrame,
                                       cbs::Call::OnFrameEditor);
}

void CoLightSystem::OnWorldDestroyed(cbs::WorldIndex world) {
  GetSystemCallManager().RemoveSystemCall(world, this, this, &CoLightSystem::OnFrame,
                                          cbs::Call::OnFrame);
  GetSystemCallManager().RemoveSystemCall(world, this, this, &CoLightSystem::OnFrame,
                                          cbs::Call::OnFrameEditor);
}

void CoLightSystem::OnFrame(void*, cbs::WorldIndex, cbs::Call::TYPE) {}
