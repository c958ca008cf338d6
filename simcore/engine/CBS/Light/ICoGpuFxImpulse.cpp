#include "simcore/engine/CBS/Light/ICoGpuFxImpulse.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoGpuFxImpulse, cbs::CComponent::GetSTTI(),
                           "engine/CBS/GpuFx/ICoGpuFxImpulse", 1, rtti::gen::kMemComponents, false)

void ICoGpuFxImpulse::RegisterSTTI(CRTTI*) {}
