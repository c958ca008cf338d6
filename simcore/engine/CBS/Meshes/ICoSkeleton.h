#pragma once
// ICoSkeleton: the interface of skeleton components, a hierarchy with elements. Abstract: its
// system creates nothing and reaches the components of every class below. Least form: the
// registered class; its fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoSkeleton : public CoHierarchy {
  QE_GEN_DECLARE_COMPONENT(
      ICoSkeleton, ::cbs::CAbstractSystem<ICoSkeleton, ::cbs::CSystemWorldData<ICoSkeleton>>)
};
