#pragma once
// CCoPhysicsMgr: the system of CoPhysics, registered under "CoPhysics"; overrides nothing.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Physics/CoPhysics.h"

class CCoPhysicsMgr : public cbs::CComponentSystem<CoPhysics, cbs::CSystemWorldData<CoPhysics>> {};
