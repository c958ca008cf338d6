#pragma once
// CoFlickering: drives a light's intensity through its flicker pipe. Created in pool memory by
// its system CoFlickeringSystem. Least form: the registered class; its fields and behaviour come
// with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoFlickeringSystem;

class CoFlickering : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoFlickering, CoFlickeringSystem)
};
