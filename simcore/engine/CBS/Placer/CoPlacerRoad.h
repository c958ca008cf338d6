#pragma once
// CoPlacerRoad: a road between two intersections. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Meshes/CoMeshRender.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoPlacerRoad : public CoMeshRender {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoPlacerRoad)
};
