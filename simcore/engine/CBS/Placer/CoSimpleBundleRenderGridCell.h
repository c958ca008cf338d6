#pragma once
// CoSimpleBundleRenderGridCell: renders a bundle of one grid cell. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Placer/ICoSimpleBundleRender.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSimpleBundleRenderGridCell : public ICoSimpleBundleRender {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSimpleBundleRenderGridCell)
};
