#pragma once
// CReplDebugSystem: the system of CoReplDebug, registered under "CoReplDebug"; adds no member
// and overrides nothing.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Editor/CoReplDebug.h"

class CReplDebugSystem
    : public cbs::CComponentSystem<CoReplDebug, cbs::CSystemWorldData<CoReplDebug>> {};
