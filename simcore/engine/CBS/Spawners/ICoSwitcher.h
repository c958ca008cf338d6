#pragma once
// ICoSwitcher: the interface of switchers that show one of several variants. Abstract: its
// system, CSwitcherSystem, creates nothing and reaches the components of every class below.
// Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CSwitcherSystem;

class ICoSwitcher : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(ICoSwitcher, CSwitcherSystem)
};
