#pragma once
// CoAudioPropagation: a sound-propagation volume of the audio world. Created in pool memory by
// its system CAudioPropagationMgr. Least form: the registered class; propagation ranges and the
// switcher gathering come with the audio world.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CAudioPropagationMgr;

class CoAudioPropagation : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoAudioPropagation, CAudioPropagationMgr)
};
