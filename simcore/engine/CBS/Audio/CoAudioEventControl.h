#pragma once
// cbs::CoAudioEventControl: plays and stops the audio events of its entity. Registered without
// its namespace, "CoAudioEventControl". Least form: the registered class; with no audio event
// back end no event starts, and event instances and parameters come with the audio system.
#include "simcore/engine/Audio/HighLevel/ICoAudioEventControl.h"

namespace cbs {

class CoAudioEventControl : public ICoAudioEventControl {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoAudioEventControl)

 public:
  // No event starts without the audio back end: always 0.
  unsigned PlayEvent(const char* name, const vec3& position, const Audio::SAudioEventExtraData* extra) override;
};

}  // namespace cbs
