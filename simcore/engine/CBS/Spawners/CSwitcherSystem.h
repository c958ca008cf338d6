#pragma once
// CSwitcherSystem: the named system of ICoSwitcher, registered under "ICoSwitcher". Abstract
// like its template: it creates nothing, and lets the per-class walk start from the interface
// and reach every switcher class below it.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Spawners/ICoSwitcher.h"

class CSwitcherSystem : public cbs::CAbstractSystem<ICoSwitcher, cbs::CSystemWorldData<ICoSwitcher>> {};
