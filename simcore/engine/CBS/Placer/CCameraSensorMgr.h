#pragma once
// CCameraSensorMgr: the system of CoCameraSensor, registered under "CoCameraSensor"; its per-
// frame sensor update belongs to the placement code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Placer/CoCameraSensor.h"

class CCameraSensorMgr
    : public cbs::CComponentSystem<CoCameraSensor, cbs::CSystemWorldData<CoCameraSensor>> {};
