#include "simcore/engine/CBS/Audio/CoAudioEventControl.h"

namespace cbs {

// Implemented inside the namespace: the class and its system register as
// "CoAudioEventControl".
QE_GEN_IMPLEMENT_COMPONENT(CoAudioEventControl, ICoAudioEventControl::GetSTTI(),
                           "engine/CBS/Audio/CoAudioEventControl", 2, rtti::gen::kMemComponents, true)

void CoAudioEventControl::RegisterSTTI(CRTTI*) {}

unsigned CoAudioEventControl::PlayEvent(const char*, const vec3&, const Audio::SAudioEventExtraData*) { return 0; }

}  // namespace cbs
