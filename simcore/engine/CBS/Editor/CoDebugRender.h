#pragma once
// CoDebugRender: draws an entity's debug comment. Created in pool memory by its system
// CDebugRenderManager. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CDebugRenderManager;

class CoDebugRender : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoDebugRender, CDebugRenderManager)

 public:
  bool IsHighlighted() const { return m_Highlighted; }
  void SetHighlighted(bool highlighted) { m_Highlighted = highlighted; }

 private:
  bool m_Highlighted = false;
};
