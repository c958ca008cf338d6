#pragma once
// CoTinyObjectsMeshSpreader: spreads tiny objects over a mesh.
#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreaderBase.h"

class CoTinyObjectsMeshSpreader : public CoTinyObjectsSpreaderBase {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoTinyObjectsMeshSpreader)

 public:
  cbs::prop::PropertyIn<kvl::string_base<char>> m_SpreadMeshName;
  cbs::prop::PropertyIn<bool> m_DebugPreviewRaycastDirection{true};
  cbs::prop::PropertyIn<int> m_DebugPreviewRaycastDirectionResolution{10};
  cbs::prop::PropertyIn<bool> m_DebugPreviewExtents{true};

 protected:
  // The "Save UV map as PNG" trigger.
  static void RegisterRTTIInternal(CRTTI* rtti);
};
