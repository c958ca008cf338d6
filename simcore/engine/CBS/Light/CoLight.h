#pragma once
// CoLight: a light of the world; its values live in the render light (CLight). Created in pool
// memory by its system CoLightSystem. Least form: the registered class; its fields and behaviour
// come with the rest of its subsystem.
#include "simcore/engine/CBS/Light/ICoLight.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoLightSystem;
class CoLightWorldData;

class CoLight : public ICoLight {
  QE_GEN_DECLARE_COMPONENT_WD(CoLight, CoLightWorldData, CoLightSystem)
};
