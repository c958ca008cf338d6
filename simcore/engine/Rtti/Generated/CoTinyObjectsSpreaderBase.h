#pragma once
// CoTinyObjectsSpreaderBase: the common part of the spreaders that scatter tiny objects of a
// tiny-object layer over geometry (inside a marker area, or over a mesh). It publishes the
// spreading settings; changing the seed, scale or layer through the reflection requests a
// regeneration, which the spreading code (tiny-object layers) performs. No default object.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "rendercore/Scene/CEntity.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoTinyObjectsSpreaderBase : public cbs::CComponent, public ::CEntity {
  // Abstract: its system creates nothing and has no pool storage.
  QE_GEN_DECLARE_COMPONENT(CoTinyObjectsSpreaderBase,
                           ::cbs::CAbstractSystem<CoTinyObjectsSpreaderBase, ::cbs::CSystemWorldData<CoTinyObjectsSpreaderBase>>)

 public:
  cbs::prop::PropertyIn<unsigned int> m_Seed;
  cbs::prop::PropertyIn<kvl::string_base<char>> m_TinyObjectLayerName;
  cbs::prop::PropertyIn<float> m_MinimalSizeScale{1.0f};
  cbs::prop::PropertyIn<float> m_RayMaxLength{1.0f};
  cbs::prop::PropertyIn<bool> m_AlignNormalsToGeometry;
  cbs::prop::PropertyIn<cbs::CPointer<ICoWorldXform>> m_XFormPtr;
  cbs::prop::PropertyIn<bool> m_DebugDrawHitRaycast;

  // Working state read and written by the spreading code.
  bool m_RegenerateRequested = false;
  bool m_LayerChanged = false;
  float m_ViewScale = 2.0f;
  const void* m_ResolvedLayer = nullptr;  // the tiny-object layer named by m_TinyObjectLayerName

 protected:
  // The spreaders' own fields: the "Regenerate" and "Reload config" triggers.
  static void RegisterRTTIInternal(CRTTI* rtti);
};
