#pragma once
// CoAudioParamCtrl: sets an audio parameter of its entity's events from a component property. Created in pool memory by its component system, registered
// under "CoAudioParamCtrl". Least form: the registered class; its fields and audio work come with the
// audio components.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoAudioParamCtrl : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoAudioParamCtrl)
};
