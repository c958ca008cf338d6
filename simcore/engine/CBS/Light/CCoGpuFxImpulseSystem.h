#pragma once
// CCoGpuFxImpulseSystem: the system of CoGpuFxImpulse, registered under "CoGpuFxImpulse";
// overrides nothing.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CoGpuFxImpulse.h"

class CCoGpuFxImpulseSystem
    : public cbs::CComponentSystem<CoGpuFxImpulse, cbs::CSystemWorldData<CoGpuFxImpulse>> {};
