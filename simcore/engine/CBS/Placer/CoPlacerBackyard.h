#pragma once
// CoPlacerBackyard: a backyard placed beside roads. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoPlacerBackyard : public CoExtents {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoPlacerBackyard)
};
