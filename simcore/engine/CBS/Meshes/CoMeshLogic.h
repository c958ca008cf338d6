#pragma once
// CoMeshLogic: the collidable side of a mesh entity. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Meshes/ICoMeshLogic.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoMeshLogic : public ICoMeshLogic {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoMeshLogic)
};
