#pragma once
// CoVoxelizerScreenshotHintSystem: the system of CoVoxelizerScreenshotHint, registered under
// "CoVoxelizerScreenshotHint"; overrides nothing.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Markers/CoVoxelizerScreenshotHint.h"

class CoVoxelizerScreenshotHintSystem
    : public cbs::CComponentSystem<CoVoxelizerScreenshotHint,
                                   cbs::CSystemWorldData<CoVoxelizerScreenshotHint>> {};
