#include "simcore/engine/Audio/HighLevel/ICoAudioEventControl.h"

QE_GEN_IMPLEMENT_COMPONENT(cbs::ICoAudioEventControl, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Audio/CoAudioEventControl", 1, rtti::gen::kMemComponents, false)

void cbs::ICoAudioEventControl::RegisterSTTI(CRTTI*) {}
