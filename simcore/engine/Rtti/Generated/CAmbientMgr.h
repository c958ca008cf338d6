#pragma once
// CAmbientMgr: the named system of CoAmbient, registered under "CoAmbient"; the audio world's
// ambient manager. Least form: no members of its own; the active ambient list, zone tables and
// environment parameters come with the audio world.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/Rtti/Generated/CoAmbient.h"

class CAmbientMgr : public cbs::CComponentSystem<CoAmbient, cbs::CSystemWorldData<CoAmbient>> {};
