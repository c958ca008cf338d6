#pragma once
// CoStoryActivator: names the pinlock a story step activates; data for the game module.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoStoryActivator : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoStoryActivator)

 public:
  cbs::prop::PropertyIn<kvl::pstring> m_PinlockName;
};
