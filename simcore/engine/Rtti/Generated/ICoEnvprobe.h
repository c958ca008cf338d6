#pragma once
// ICoEnvprobe: the interface component of environment probes. It adds no data and no
// fields; its abstract system lets probe passes reach every probe class of a world.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoEnvprobe : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(ICoEnvprobe, ::cbs::CAbstractSystem<ICoEnvprobe, ::cbs::CSystemWorldData<ICoEnvprobe>>)
};
