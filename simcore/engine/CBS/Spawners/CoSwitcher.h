#pragma once
// CoSwitcher: shows exactly one of several prefab variants. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Spawners/ICoSwitcher.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSwitcher : public ICoSwitcher {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSwitcher)
};
