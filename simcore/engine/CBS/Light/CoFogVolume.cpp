#include "simcore/engine/CBS/Light/CoFogVolume.h"

#include "simcore/engine/CBS/Light/CoFogVolumeSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoFogVolume, ICoFogVolume::GetSTTI(), "engine/CBS/Light/CoFogVolume", 1,
                           rtti::gen::kMemComponents, true)

void CoFogVolume::RegisterSTTI(CRTTI*) {}
