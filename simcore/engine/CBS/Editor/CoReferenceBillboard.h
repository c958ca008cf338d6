#pragma once
// CoReferenceBillboard: a textured reference billboard for designers. Created in pool memory by
// its component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Physics/ICoCollidable.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoReferenceBillboard : public ICoCollidable {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoReferenceBillboard)
};
