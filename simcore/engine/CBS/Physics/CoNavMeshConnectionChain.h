#pragma once
// CoNavMeshConnectionChain: links navigation meshes along a chain of connections. Created in
// pool memory by its component system. Least form: the registered class; its fields and
// behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Physics/ICoNavMeshLink.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoNavMeshConnectionChain : public ICoNavMeshLink {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoNavMeshConnectionChain)
};
