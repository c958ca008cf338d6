#pragma once
// CCoAnimationMgr: the named system of CoAnimation, registered under "CoAnimation", with no
// members of its own. Its per-frame animation jobs come with the animation runtime.
#include "simcore/engine/Animations/CoAnimation.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"

class CCoAnimationMgr : public cbs::CComponentSystem<CoAnimation, cbs::CSystemWorldData<CoAnimation>> {};
