#pragma once
// CoSimpleBundleLogicLocal: the collidable side of a bundle placed by a transform. Created in
// pool memory by its component system. Least form: the registered class; its fields and
// behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Placer/ICoSimpleBundleLogic.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSimpleBundleLogicLocal : public ICoSimpleBundleLogic {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSimpleBundleLogicLocal)
};
