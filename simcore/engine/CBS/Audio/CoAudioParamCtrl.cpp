#include "simcore/engine/CBS/Audio/CoAudioParamCtrl.h"

QE_GEN_IMPLEMENT_COMPONENT(CoAudioParamCtrl, cbs::CComponent::GetSTTI(), "engine/CBS/Audio/CoAudioParamCtrl", 6, rtti::gen::kMemComponents,
                           true)

void CoAudioParamCtrl::RegisterSTTI(CRTTI*) {}
