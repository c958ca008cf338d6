#pragma once
// ICoCollidable: the base of collidable components. Abstract: its system creates nothing and
// reaches the components of every class below. Least form: the registered class; its fields and
// behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCollidableSystem;

class ICoCollidable : public ICoExtents {
  QE_GEN_DECLARE_COMPONENT(ICoCollidable, CCollidableSystem)
};
