#pragma once
// CoSkinnedMesh: renders a skinned mesh. Created in pool memory by its system
// CoSkinnedMeshSystem. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSkinnedMeshSystem;

class CoSkinnedMesh : public ICoMeshRender {
  QE_GEN_DECLARE_COMPONENT(CoSkinnedMesh, CoSkinnedMeshSystem)
};
