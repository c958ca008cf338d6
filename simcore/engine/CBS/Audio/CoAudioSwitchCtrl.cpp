#include "simcore/engine/CBS/Audio/CoAudioSwitchCtrl.h"

QE_GEN_IMPLEMENT_COMPONENT(CoAudioSwitchCtrl, cbs::CComponent::GetSTTI(), "engine/CBS/Audio/CoAudioSwitchCtrl", 6, rtti::gen::kMemComponents,
                           true)

void CoAudioSwitchCtrl::RegisterSTTI(CRTTI*) {}
