#pragma once
// CoDestination: names a destination and the area it covers. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoDestination : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoDestination)
};
