#pragma once
// ICoMeshLogic: the collidable side of mesh components. Abstract: its system creates nothing and
// reaches the components of every class below. Least form: the registered class; its fields and
// behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Physics/ICoCollidable.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoMeshLogic : public ICoCollidable {
  QE_GEN_DECLARE_COMPONENT(
      ICoMeshLogic, ::cbs::CAbstractSystem<ICoMeshLogic, ::cbs::CSystemWorldData<ICoMeshLogic>>)
};
