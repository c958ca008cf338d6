#pragma once
// Frustum culling of boxes. A frustum is a list of planes (a, b, c, d) whose inside is
// a*x + b*y + c*z + d >= 0.
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/vec.h"

// 0 when the box `local` carried by `world` lies wholly outside one of the planes, 2 when
// it lies wholly inside all of them, 1 otherwise. An empty box is outside; no planes
// means everything is inside.
inline int CullExtentsToFrustum(const extents& local, const mtx34& world, const vec4* planes, unsigned count) {
  if (local.is_empty()) return 0;
  vec3 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = world.transform_point(vec3(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                                            i & 4 ? local.max.z : local.min.z));
  int result = 2;
  for (unsigned p = 0; p < count; ++p) {
    int inside = 0;
    for (const vec3& c : corners)
      if (planes[p].x * c.x + planes[p].y * c.y + planes[p].z * c.z + planes[p].w >= 0.f) ++inside;
    if (inside == 0) return 0;
    if (inside < 8) result = 1;
  }
  return result;
}
