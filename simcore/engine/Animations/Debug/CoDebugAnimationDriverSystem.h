#pragma once
// Anim::Debug::CoDebugAnimationDriverSystem: the named system of CoDebugAnimationDriver,
// registered under "Anim::Debug::CoDebugAnimationDriver" (with its namespaces).
#include "simcore/engine/Animations/Debug/CoDebugAnimationDriver.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"

namespace Anim::Debug {

class CoDebugAnimationDriverSystem
    : public cbs::CComponentSystem<CoDebugAnimationDriver, CoDebugAnimationDriverWorldData> {};

}  // namespace Anim::Debug
