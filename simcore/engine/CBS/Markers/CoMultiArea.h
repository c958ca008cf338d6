#pragma once
// CoMultiArea: a marker standing for the union of other area entities. Created in pool memory by
// its component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoMultiArea : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoMultiArea)
};
