#pragma once
// CoSound: a positioned sound source of its entity. Its descriptor has a default-object function
// but does not support run-time default objects, so that function answers null. Created in pool
// memory by its component system, registered under "CoSound". Least form: the registered class;
// its fields and audio work come with the audio components.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoSound : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSound)
};
