#pragma once
// CoPoint: a marker of one point (no volume). Created in pool memory by its component system.
// Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoPoint : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoPoint)
};
