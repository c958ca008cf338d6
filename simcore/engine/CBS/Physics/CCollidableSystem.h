#pragma once
// CCollidableSystem: the system of ICoCollidable, registered under "ICoCollidable"; abstract:
// creates nothing.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Physics/ICoCollidable.h"

class CCollidableSystem
    : public cbs::CAbstractSystem<ICoCollidable, cbs::CSystemWorldData<ICoCollidable>> {};
