#include "simcore/engine/CBS/Audio/CoAudioPropagation.h"

#include "simcore/engine/CBS/Audio/CAudioPropagationMgr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoAudioPropagation, cbs::CComponent::GetSTTI(), "engine/CBS/Audio/CoAudioPropagation", 1,
                           rtti::gen::kMemComponents, true)

void CoAudioPropagation::RegisterSTTI(CRTTI*) {}
