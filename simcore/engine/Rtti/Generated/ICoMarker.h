#pragma once
// ICoMarker: the interface of marker components (areas, boxes, points, splines ...) that
// other components point at to name a region. Least form: the registered interface class;
// its area-query pipes belong to the marker subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

class ICoMarker : public cbs::CComponent {
  QE_RTTI_DECLARE_CLASS(ICoMarker)
};
