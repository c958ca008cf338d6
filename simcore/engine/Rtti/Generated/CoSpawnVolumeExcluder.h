#pragma once
// CoSpawnVolumeExcluder: names the marker area inside which nothing may be spawned; data for
// the game module.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoSpawnVolumeExcluder : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoSpawnVolumeExcluder)

 public:
  cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>> m_Area;
};
