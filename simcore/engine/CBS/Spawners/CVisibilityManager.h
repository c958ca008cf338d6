#pragma once
// CVisibilityManager: the system of CoVisibility, registered under "CoVisibility"; its view
// slots and visibility decisions belong to the visibility code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Spawners/CoVisibility.h"

class CVisibilityManager
    : public cbs::CComponentSystem<CoVisibility, cbs::CSystemWorldData<CoVisibility>> {};
