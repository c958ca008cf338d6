#pragma once
// CoSimpleMeshLogic: the collidable side of a simple mesh. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Meshes/ICoMeshLogic.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSimpleMeshLogic : public ICoMeshLogic {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSimpleMeshLogic)
};
