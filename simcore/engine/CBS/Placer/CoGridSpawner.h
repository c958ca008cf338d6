#pragma once
// CoGridSpawner: spawns prefab content cell by cell. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoGridSpawner : public ICoExtents {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoGridSpawner)
};
