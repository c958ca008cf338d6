#pragma once
// CDebugRenderManager: the system of CoDebugRender, registered under "CoDebugRender"; its
// comment drawing belongs to the debug-drawing code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Editor/CoDebugRender.h"

class CDebugRenderManager
    : public cbs::CComponentSystem<CoDebugRender, cbs::CSystemWorldData<CoDebugRender>> {};
