#pragma once
// CoSimpleMeshSynchronizer: keeps a simple mesh's extents and visibility in step. Created in
// pool memory by its component system. Least form: the registered class; its fields and
// behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Meshes/ICoMeshSynchronizer.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSimpleMeshSynchronizer : public ICoMeshSynchronizer {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSimpleMeshSynchronizer)
};
