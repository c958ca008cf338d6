#pragma once
// CoTinyObjectsAreaSpreader: spreads tiny objects inside a marker area.
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreaderBase.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoTinyObjectsAreaSpreader : public CoTinyObjectsSpreaderBase {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoTinyObjectsAreaSpreader)

 public:
  cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>> m_CastingArea;
  cbs::prop::PropertyIn<bool> m_DebugDrawOrientationArrow{true};

  // Working state of the spreading code.
  vec3 m_CastScale = vec3::ONE;
  const void* m_CastShape = nullptr;
};
