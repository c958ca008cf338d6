#pragma once
// CoSplineVis: draws a spline marker in the editor. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Editor/ICoEditorHelper.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSplineVis : public ICoEditorHelper {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSplineVis)
};
