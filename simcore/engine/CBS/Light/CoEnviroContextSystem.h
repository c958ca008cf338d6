#pragma once
// CoEnviroContextSystem: the named system of CoEnviroContext, registered under
// "CoEnviroContext". Least form: no members of its own; the nearest-building update and the
// per-world frame call come with the lighting code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CoEnviroContext.h"

class CoEnviroContextSystem
    : public cbs::CComponentSystem<CoEnviroContext, cbs::CSystemWorldData<CoEnviroContext>> {};
