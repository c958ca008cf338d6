#pragma once
// CoGpuFxSpawner: spawns a GPU particle effect. Created in pool memory by its system
// CCoGpuFxSpawnerSystem. Least form: the registered class; its fields and behaviour come with
// the rest of its subsystem.
#include "simcore/engine/CBS/Light/ICoGpuFxSpawner.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCoGpuFxSpawnerSystem;

class CoGpuFxSpawner : public ICoGpuFxSpawner {
  QE_GEN_DECLARE_COMPONENT(CoGpuFxSpawner, CCoGpuFxSpawnerSystem)
};
