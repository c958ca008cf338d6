#pragma once
// ICoMeshPartClothSet: the interface the cloth runtime sees. Abstract: its system creates
// nothing and reaches the components of every class below. Least form: the registered class; its
// fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoMeshPartClothSet : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(
      ICoMeshPartClothSet,
      ::cbs::CAbstractSystem<ICoMeshPartClothSet, ::cbs::CSystemWorldData<ICoMeshPartClothSet>>)
};
