#pragma once
// CoTinyObjectsSpreader: the older all-in-one spreader of tiny objects inside a marker area.
// Same on-set rules as the spreader base: seed and layer changes request a regeneration.
#include "platform/basekit/kvl/string.h"
#include "rendercore/Scene/CEntity.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoTinyObjectsSpreader : public cbs::CComponent, public ::CEntity {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoTinyObjectsSpreader)

 public:
  cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>> m_CastingArea;
  cbs::prop::PropertyIn<unsigned int> m_Seed;
  cbs::prop::PropertyIn<kvl::string_base<char>> m_TinyObjectLayerName;
  cbs::prop::PropertyIn<bool> m_AlignNormalsToGeometry;
  cbs::prop::PropertyIn<bool> m_DrawDebugSamples;
  cbs::prop::PropertyIn<bool> m_DrawOrientationArrow{true};

  // Working state read and written by the spreading code.
  bool m_RegenerateRequested = false;
  bool m_LayerChanged = false;
  float m_ViewScale = 2.0f;
  const void* m_ResolvedLayer = nullptr;

 protected:
  // The "Regenerate" and "Reload config" triggers.
  static void RegisterRTTIInternal(CRTTI* rtti);
};
