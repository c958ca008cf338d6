#pragma once
// CoVarlistSystem: the system of CoVarlist, registered under "CoVarlist"; its per-world varlist
// blending belongs to the varlist code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/WorldBuilding/CoVarlist.h"

class CoVarlistSystem : public cbs::CComponentSystem<CoVarlist, cbs::CSystemWorldData<CoVarlist>> {
};
