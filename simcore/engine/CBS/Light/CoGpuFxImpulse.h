#pragma once
// CoGpuFxImpulse: pushes GPU particles with an impulse. Created in pool memory by its system
// CCoGpuFxImpulseSystem. Least form: the registered class; its fields and behaviour come with
// the rest of its subsystem.
#include "simcore/engine/CBS/Light/ICoGpuFxImpulse.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCoGpuFxImpulseSystem;

class CoGpuFxImpulse : public ICoGpuFxImpulse {
  QE_GEN_DECLARE_COMPONENT(CoGpuFxImpulse, CCoGpuFxImpulseSystem)
};
