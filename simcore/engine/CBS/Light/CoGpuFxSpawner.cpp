#include "simcore/engine/CBS/Light/CoGpuFxSpawner.h"

#include "simcore/engine/CBS/Light/CCoGpuFxSpawnerSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoGpuFxSpawner, ICoGpuFxSpawner::GetSTTI(),
                           "engine/CBS/GpuFx/CoGpuFxSpawner", 1, rtti::gen::kMemComponents, true)

void CoGpuFxSpawner::RegisterSTTI(CRTTI*) {}
