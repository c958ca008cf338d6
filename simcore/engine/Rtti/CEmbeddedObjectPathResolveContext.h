#pragma once
// The object a relative entity path is resolved from when it sits inside an embedded object
// of a prefab element: it carries only the element's pcid path (a view; the caller keeps the
// ids alive while the context is used).
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

class CEmbeddedObjectPathResolveContext : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(CEmbeddedObjectPathResolveContext)

 public:
  CEmbeddedObjectPathResolveContext() = default;
  explicit CEmbeddedObjectPathResolveContext(cbs::CPcidPathView path) : m_Path(path) {}
  CEmbeddedObjectPathResolveContext(const CEmbeddedObjectPathResolveContext&) = default;
  CEmbeddedObjectPathResolveContext& operator=(const CEmbeddedObjectPathResolveContext&) = default;

  // The element's pcid path; empty for a default context.
  cbs::CPcidPathView GetPath() const { return m_Path; }

 private:
  cbs::CPcidPathView m_Path;
};
