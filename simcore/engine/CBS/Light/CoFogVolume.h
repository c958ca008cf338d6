#pragma once
// CoFogVolume: a fog volume placed by its transform component. Created in pool memory by its
// system CoFogVolumeSystem. Least form: the registered class; its fields and behaviour come with
// the rest of its subsystem.
#include "simcore/engine/CBS/Light/ICoFogVolume.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoFogVolumeSystem;
class CoFogVolumeWorldData;

class CoFogVolume : public ICoFogVolume {
  QE_GEN_DECLARE_COMPONENT_WD(CoFogVolume, CoFogVolumeWorldData, CoFogVolumeSystem)
};
