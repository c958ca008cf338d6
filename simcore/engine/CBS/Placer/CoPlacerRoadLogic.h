#pragma once
// CoPlacerRoadLogic: the collidable side of a placed road. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Physics/ICoCollidable.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoPlacerRoadLogic : public ICoCollidable {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoPlacerRoadLogic)
};
