#pragma once
// ICoFogVolume: the interface of fog-volume components; no members, no fields. Abstract: its
// system creates nothing and reaches the components of every class below. Least form: the
// registered class; its fields and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoFogVolume : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(
      ICoFogVolume, ::cbs::CAbstractSystem<ICoFogVolume, ::cbs::CSystemWorldData<ICoFogVolume>>)
};
