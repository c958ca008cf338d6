#pragma once
// CoCylinder: a marker holding an upright cylinder. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoCylinder : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoCylinder)
};
