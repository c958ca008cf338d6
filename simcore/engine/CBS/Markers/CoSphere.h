#pragma once
// CoSphere: a marker holding a ball around its transform's origin. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoSphere : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSphere)
};
