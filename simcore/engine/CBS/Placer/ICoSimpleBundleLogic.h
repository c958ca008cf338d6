#pragma once
// ICoSimpleBundleLogic: the collidable side of simple bundles. Abstract: its system creates
// nothing and reaches the components of every class below. Least form: the registered class; its
// fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Meshes/ICoMeshLogic.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoSimpleBundleLogic : public ICoMeshLogic {
  QE_GEN_DECLARE_COMPONENT(
      ICoSimpleBundleLogic,
      ::cbs::CAbstractSystem<ICoSimpleBundleLogic, ::cbs::CSystemWorldData<ICoSimpleBundleLogic>>)
};
