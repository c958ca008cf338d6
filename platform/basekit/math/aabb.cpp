#include "platform/basekit/math/aabb.h"

#include <algorithm>

#include "platform/basekit/math/mtx.h"

aabb aabb::from_extents(const extents& e) {
  if (e.is_empty()) return EMPTY;
  return {(e.min + e.max) * 0.5f, (e.max - e.min) * 0.5f};
}

bool aabb::contains(const vec3& p) const {
  if (is_empty()) return false;
  const vec3 d = p - origin;
  return std::fabs(d.x) <= span.x && std::fabs(d.y) <= span.y && std::fabs(d.z) <= span.z;
}

void aabb::enlarge(const vec3& p) {
  if (is_empty()) {
    *this = {p, vec3::ZERO};
    return;
  }
  const vec3 lo = vmin(get_min(), p);
  const vec3 hi = vmax(get_max(), p);
  *this = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void aabb::enlarge(const aabb& o) {
  if (o.is_empty()) return;
  if (is_empty()) {
    *this = o;
    return;
  }
  const vec3 lo = vmin(get_min(), o.get_min());
  const vec3 hi = vmax(get_max(), o.get_max());
  *this = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

vec3 aabb::closest_point_on_surface(const vec3& p) const {
  if (is_empty()) return origin;
  const vec3 lo = get_min();
  const vec3 hi = get_max();
  if (!contains(p)) return vmax(lo, vmin(p, hi));
  // Inside: move to the nearest face.
  int bestAxis = 0;
  bool toMax = true;
  float best = 0.f;
  for (int a = 0; a < 3; ++a) {
    const float dLo = p[a] - lo[a];
    const float dHi = hi[a] - p[a];
    const float d = std::min(dLo, dHi);
    if (a == 0 || d < best) {
      best = d;
      bestAxis = a;
      toMax = dHi <= dLo;
    }
  }
  vec3 out = p;
  out[bestAxis] = toMax ? hi[bestAxis] : lo[bestAxis];
  return out;
}

void aabb::get_verts(vec3 out[8]) const {
  const vec3 lo = get_min();
  const vec3 hi = get_max();
  for (int i = 0; i < 8; ++i) {
    out[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
  }
}

bool aabb::oobb_overlap_test(const aabb& local, const mtx34& world) const {
  if (is_empty() || local.is_empty()) return false;
  // Box B: unit axes u[j] with half sizes b[j] (scale moved from the axes into the sizes).
  vec3 u[3];
  float b[3];
  for (int j = 0; j < 3; ++j) {
    u[j] = world.get_column(j);
    const float len = u[j].Normalize();
    b[j] = local.span[j] * len;
    if (len <= 1e-6f) u[j] = vec3::perpendicular(vec3(j == 0, j == 1, j == 2));
  }
  const float a[3] = {span.x, span.y, span.z};
  const vec3 t = world.transform_point(local.origin) - origin;
  // R[i][j] = A_i . B_j, with A the world axes. The epsilon keeps near-parallel edge pairs
  // from producing a false separating axis out of a zero cross product.
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = u[j][i];
      absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  }
  for (int i = 0; i < 3; ++i) {
    const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const float tp = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tp) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const float tp = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(tp) > ra + rb) return false;
    }
  }
  return true;
}

extents extents::from_aabb(const aabb& box) {
  if (box.is_empty()) return EMPTY;
  return {box.get_min(), box.get_max()};
}
