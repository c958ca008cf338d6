#pragma once
// CCoGpuFxSpawnerSystem: the system of CoGpuFxSpawner, registered under "CoGpuFxSpawner";
// overrides nothing.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CoGpuFxSpawner.h"

class CCoGpuFxSpawnerSystem
    : public cbs::CComponentSystem<CoGpuFxSpawner, cbs::CSystemWorldData<CoGpuFxSpawner>> {};
