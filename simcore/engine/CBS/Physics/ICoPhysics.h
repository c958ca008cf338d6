#pragma once
// ICoPhysics: the interface through which components reach an entity's physics. Abstract: its
// system creates nothing and reaches the components of every class below. Least form: the
// registered class; its fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoPhysics : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(ICoPhysics,
                           ::cbs::CAbstractSystem<ICoPhysics, ::cbs::CSystemWorldData<ICoPhysics>>)
};
