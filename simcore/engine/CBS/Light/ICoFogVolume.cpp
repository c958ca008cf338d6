#include "simcore/engine/CBS/Light/ICoFogVolume.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoFogVolume, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Light/ICoFogVolume", 1, rtti::gen::kMemComponents, false)

void ICoFogVolume::RegisterSTTI(CRTTI*) {}
