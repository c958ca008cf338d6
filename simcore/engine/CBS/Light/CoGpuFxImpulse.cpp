#include "simcore/engine/CBS/Light/CoGpuFxImpulse.h"

#include "simcore/engine/CBS/Light/CCoGpuFxImpulseSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoGpuFxImpulse, ICoGpuFxImpulse::GetSTTI(),
                           "engine/CBS/GpuFx/CoGpuFxImpulse", 1, rtti::gen::kMemComponents, true)

void CoGpuFxImpulse::RegisterSTTI(CRTTI*) {}
