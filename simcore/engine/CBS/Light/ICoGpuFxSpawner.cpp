#include "simcore/engine/CBS/Light/ICoGpuFxSpawner.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoGpuFxSpawner, cbs::CComponent::GetSTTI(),
                           "engine/CBS/GpuFx/ICoGpuFxSpawner", 1, rtti::gen::kMemComponents, false)

void ICoGpuFxSpawner::RegisterSTTI(CRTTI*) {}
