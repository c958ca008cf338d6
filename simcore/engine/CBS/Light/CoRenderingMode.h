#pragma once
// CoRenderingMode: switches how the meshes of its world are rendered. Created in pool memory by
// its system CoRenderingModeSystem. Least form: the registered class; its fields and behaviour
// come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoRenderingModeSystem;

class CoRenderingMode : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoRenderingMode, CoRenderingModeSystem)
};
