#pragma once
// ICoLight: the interface of light components: placed extents, no data of its own. Abstract: its
// system creates nothing and reaches the components of every class below. Least form: the
// registered class; its fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoLight : public ICoExtents {
  QE_GEN_DECLARE_COMPONENT(ICoLight,
                           ::cbs::CAbstractSystem<ICoLight, ::cbs::CSystemWorldData<ICoLight>>)
};
