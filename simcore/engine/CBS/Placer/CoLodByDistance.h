#pragma once
// CoLodByDistance: chooses a LOD by the camera's distance. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoLodByDistance : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoLodByDistance)

 public:
  // The global LOD distance multiplier (0.75 until the game or a level's rendering settings
  // set it; those never store less than 1.0).
  static float s_LodDistancesMultiplier;
};
