#include "simcore/engine/CBS/Core/Extents.h"

#include <algorithm>
#include <cmath>

namespace cbs {

aabb TransformExtents(const mtx34& m, const aabb& box) {
  if (box.is_empty()) return aabb::EMPTY;
  const vec3& h = box.span;
  vec3 half;
  half.x = std::fabs(m(0, 0)) * h.x + std::fabs(m(0, 1)) * h.y + std::fabs(m(0, 2)) * h.z;
  half.y = std::fabs(m(1, 0)) * h.x + std::fabs(m(1, 1)) * h.y + std::fabs(m(1, 2)) * h.z;
  half.z = std::fabs(m(2, 0)) * h.x + std::fabs(m(2, 1)) * h.y + std::fabs(m(2, 2)) * h.z;
  return aabb(m.transform_point(box.origin), half);
}

void MergeExtents(aabb& box, const aabb& other) {
  // The centre/half-size formula alone would treat EMPTY's negative half size as a real
  // (inverted) box and shrink or shift the result.
  if (other.is_empty()) return;
  if (box.is_empty()) {
    box = other;
    return;
  }
  const auto mergeAxis = [](float& c, float& h, float oc, float oh) {
    const float hi = std::max(c + h, oc + oh);
    const float lo = std::min(c - h, oc - oh);
    c = (hi + lo) * 0.5f;
    h = hi - c;
  };
  mergeAxis(box.origin.x, box.span.x, other.origin.x, other.span.x);
  mergeAxis(box.origin.y, box.span.y, other.origin.y, other.span.y);
  mergeAxis(box.origin.z, box.span.z, other.origin.z, other.span.z);
}

}  // namespace cbs
