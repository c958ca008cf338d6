#pragma once
// CoRenderingModeSystem: the system of CoRenderingMode, registered under "CoRenderingMode"; its
// rendering-mode walks belong to the lighting code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CoRenderingMode.h"

class CoRenderingModeSystem
    : public cbs::CComponentSystem<CoRenderingMode, cbs::CSystemWorldData<CoRenderingMode>> {};
