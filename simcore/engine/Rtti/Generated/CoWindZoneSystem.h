#pragma once
// CoWindZoneSystem: the named system of CoWindZone, registered under "CoWindZone". Least form:
// no members of its own; the wind-zone border distance and its limit come with the audio world.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/Rtti/Generated/CoWindZone.h"

class CoWindZoneSystem : public cbs::CComponentSystem<CoWindZone, cbs::CSystemWorldData<CoWindZone>> {};
