#pragma once
// CoExtentsModifier: the box of another extents component with its half size scaled. The
// source is an input property, so a prefab may connect it to another component's output.
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/ComponentProperty.h"

class CoExtentsModifier : public ICoExtents {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoExtentsModifier)

 public:
  CoExtentsModifier() = default;
  ~CoExtentsModifier() override = default;

  // The source's box with its half size times m_ExtentScale (the centre unscaled), cached;
  // the last box computed (EMPTY if none) while the source is null or gone. Writes the cache:
  // one modifier must not be asked from two threads at once.
  aabb GetLocalExtents() const override;
  // The source's revision while it resolves, else this component's own.
  std::uint32_t GetUpdateRevision() const override;

  cbs::prop::PropertyIn<cbs::CPointer<ICoExtents>> m_ParentExtents;
  vec3 m_ExtentScale{1.f, 1.f, 1.f};

 private:
  mutable aabb m_CachedExtents = aabb::EMPTY;
};
