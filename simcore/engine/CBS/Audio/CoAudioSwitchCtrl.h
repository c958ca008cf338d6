#pragma once
// CoAudioSwitchCtrl: sets an audio switch of its entity's events from a component property. Created in pool memory by its component system, registered
// under "CoAudioSwitchCtrl". Least form: the registered class; its fields and audio work come with the
// audio components.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoAudioSwitchCtrl : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoAudioSwitchCtrl)
};
