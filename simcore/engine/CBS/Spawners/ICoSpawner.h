#pragma once
// ICoSpawner: the base of components that spawn prefab content on demand. Abstract: its system
// creates nothing and reaches the components of every class below. Least form: the registered
// class; its fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoSpawner : public ICoExtents {
  QE_GEN_DECLARE_COMPONENT(ICoSpawner,
                           ::cbs::CAbstractSystem<ICoSpawner, ::cbs::CSystemWorldData<ICoSpawner>>)
};
