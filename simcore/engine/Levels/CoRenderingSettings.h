#pragma once
// CoRenderingSettings: rendering settings of a level (LOD distances, quality). Created in pool
// memory by its component system. Least form: the registered class; its fields and behaviour
// come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoRenderingSettings : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoRenderingSettings)
};
