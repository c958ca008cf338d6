#pragma once
// CoSpline: a marker holding control points of a spline. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoSpline : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSpline)
};
