#include "platform/basekit/math/mtx.h"

#include <algorithm>
#include <numbers>

#include "platform/basekit/math/aabb.h"

namespace {

// Sine and cosine of an angle in degrees, computed in double so that 90-degree steps come out
// as close to exact as floats allow.
void MtxSinCosDeg(float angleDeg, float& s, float& c) {
  const double rad = static_cast<double>(angleDeg) * std::numbers::pi / 180.0;
  s = static_cast<float>(std::sin(rad));
  c = static_cast<float>(std::cos(rad));
}

constexpr float kMtxRadToDeg = static_cast<float>(180.0 / std::numbers::pi);

}  // namespace

// --- Section: mtx23

mtx23 mtx23::rotate(float angleDeg) {
  float s, c;
  MtxSinCosDeg(angleDeg, s, c);
  return {c, -s, 0.f, s, c, 0.f};
}

mtx23 mtx23::mul(const mtx23& o) const {
  mtx23 r;
  for (int i = 0; i < 2; ++i) {
    r.m[i][0] = m[i][0] * o.m[0][0] + m[i][1] * o.m[1][0];
    r.m[i][1] = m[i][0] * o.m[0][1] + m[i][1] * o.m[1][1];
    r.m[i][2] = m[i][0] * o.m[0][2] + m[i][1] * o.m[1][2] + m[i][2];
  }
  return r;
}

bool mtx23::equal(const mtx23& o, float tolerance) const {
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!(std::fabs(m[i][j] - o.m[i][j]) <= tolerance)) return false;
    }
  }
  return true;
}

// --- Section: mtx34

mtx34 mtx34::operator*(const mtx34& o) const {
  mtx34 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    }
    r.m[i][3] += m[i][3];
  }
  return r;
}

bool mtx34::operator==(const mtx34& o) const { return !mtx34_differs(*this, o); }

float mtx34::determinant() const {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool mtx34::invert(mtx34& out) const {
  const float det = determinant();
  if (!(std::fabs(det) > 1e-20f)) return false;
  const float r = 1.f / det;
  mtx34 inv;
  inv.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * r;
  inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * r;
  inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * r;
  inv.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * r;
  inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * r;
  inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * r;
  inv.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * r;
  inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * r;
  inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * r;
  inv.set_translation(-inv.transform_vector(get_translation()));
  out = inv;
  return true;
}

mtx34 mtx34::get_inverted() const {
  mtx34 out;
  invert(out);
  return out;
}

mtx34 mtx34::rotation(float angleDeg, const vec3& axis) {
  vec3 a = axis;
  if (a.Normalize() <= 1e-6f) return IDENTITY;
  float s, c;
  MtxSinCosDeg(angleDeg, s, c);
  const float t = 1.f - c;
  return {c + a.x * a.x * t,       a.x * a.y * t - a.z * s, a.x * a.z * t + a.y * s, 0.f,
          a.x * a.y * t + a.z * s, c + a.y * a.y * t,       a.y * a.z * t - a.x * s, 0.f,
          a.x * a.z * t - a.y * s, a.y * a.z * t + a.x * s, c + a.z * a.z * t,       0.f};
}

mtx34 mtx34::rotation_x(float angleDeg) {
  float s, c;
  MtxSinCosDeg(angleDeg, s, c);
  return {1.f, 0.f, 0.f, 0.f, 0.f, c, -s, 0.f, 0.f, s, c, 0.f};
}

mtx34 mtx34::rotation_y(float angleDeg) {
  float s, c;
  MtxSinCosDeg(angleDeg, s, c);
  return {c, 0.f, s, 0.f, 0.f, 1.f, 0.f, 0.f, -s, 0.f, c, 0.f};
}

mtx34 mtx34::rotation_z(float angleDeg) {
  float s, c;
  MtxSinCosDeg(angleDeg, s, c);
  return {c, -s, 0.f, 0.f, s, c, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f};
}

mtx34 mtx34::rotation_xyz(const vec3& anglesDeg) {
  return rotation_z(anglesDeg.z) * rotation_y(anglesDeg.y) * rotation_x(anglesDeg.x);
}

vec3 mtx34::decompose_xyz() const {
  mtx34 r = *this;
  mtx34_normalize_axes(r);
  const float sy = std::clamp(-r.m[2][0], -1.f, 1.f);
  const float y = std::asin(sy);
  if (std::fabs(sy) < 0.99999f) {
    return vec3(std::atan2(r.m[2][1], r.m[2][2]), y, std::atan2(r.m[1][0], r.m[0][0])) * kMtxRadToDeg;
  }
  // Gimbal lock: only x + z (or x - z) is defined; put it all in x.
  return vec3(std::atan2(-r.m[1][2], r.m[1][1]), y, 0.f) * kMtxRadToDeg;
}

mtx34 mtx34::orientation(const vec3& position, const vec3& direction, const vec3& up) {
  mtx34 out;
  out.set_translation(position);
  vec3 f = direction;
  if (f.Normalize() <= 1e-6f) return out;
  vec3 u = up;
  if (u.Normalize() <= 1e-6f || std::fabs(dot(u, f)) > 0.9998f) u = vec3::perpendicular(f);
  vec3 left = cross(u, f);
  left.Normalize();
  out.set_column(0, left);
  out.set_column(1, cross(f, left));
  out.set_column(2, f);
  return out;
}

void mtx34::make_ortho() {
  vec3 z = get_column(2);
  z.NormalizeSafe();
  vec3 x = cross(get_column(1), z);
  if (x.Normalize() <= 1e-6f) x = vec3::perpendicular(z);
  set_column(0, x);
  set_column(1, cross(z, x));
  set_column(2, z);
}

mtx34 mtx34::from_mtx44(const mtx44& m44) {
  return {m44.m[0][0], m44.m[0][1], m44.m[0][2], m44.m[0][3], m44.m[1][0], m44.m[1][1],
          m44.m[1][2], m44.m[1][3], m44.m[2][0], m44.m[2][1], m44.m[2][2], m44.m[2][3]};
}

bool mtx34::validate(bool strict) const {
  for (int i = 0; i < 12; ++i) {
    if (!std::isfinite(at(i))) return false;
  }
  return !strict || std::fabs(determinant()) > 1e-20f;
}

bool mtx34::is_uniform_scale(float tolerance) const {
  vec3 s;
  mtx34_get_scale(*this, s);
  const float lo = std::min({s.x, s.y, s.z});
  const float hi = std::max({s.x, s.y, s.z});
  return hi - lo <= tolerance;
}

// --- Section: mtx44

mtx44 mtx44::operator*(const mtx44& o) const {
  mtx44 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] +
                  m[i][3] * o.m[3][j];
    }
  }
  return r;
}

bool mtx44::operator==(const mtx44& o) const {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (m[i][j] != o.m[i][j]) return false;
    }
  }
  return true;
}

vec4 mtx44::transform(const vec4& v) const {
  vec4 r;
  for (int i = 0; i < 4; ++i) r[i] = m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z + m[i][3] * v.w;
  return r;
}

void mtx44::transpose() {
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) std::swap(m[i][j], m[j][i]);
  }
}

namespace {

// Cofactors of a 4x4 matrix, laid out as the adjugate (transposed cofactor matrix).
void Mtx44Adjugate(const float a[4][4], float adj[4][4]) {
  const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  adj[0][0] = a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3;
  adj[0][1] = -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3;
  adj[0][2] = a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3;
  adj[0][3] = -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3;
  adj[1][0] = -a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1;
  adj[1][1] = a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1;
  adj[1][2] = -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1;
  adj[1][3] = a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1;
  adj[2][0] = a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0;
  adj[2][1] = -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0;
  adj[2][2] = a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0;
  adj[2][3] = -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0;
  adj[3][0] = -a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0;
  adj[3][1] = a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0;
  adj[3][2] = -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0;
  adj[3][3] = a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0;
}

}  // namespace

float mtx44::determinant() const {
  float adj[4][4];
  Mtx44Adjugate(m, adj);
  return m[0][0] * adj[0][0] + m[0][1] * adj[1][0] + m[0][2] * adj[2][0] + m[0][3] * adj[3][0];
}

bool mtx44::invert_from(const mtx44& src) {
  float adj[4][4];
  Mtx44Adjugate(src.m, adj);
  const float det = src.m[0][0] * adj[0][0] + src.m[0][1] * adj[1][0] +
                    src.m[0][2] * adj[2][0] + src.m[0][3] * adj[3][0];
  if (!(std::fabs(det) > 1e-30f)) return false;
  const float r = 1.f / det;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m[i][j] = adj[i][j] * r;
  }
  return true;
}

bool mtx44::validate(bool strict) const {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (!std::isfinite(m[i][j])) return false;
    }
  }
  return !strict || std::fabs(determinant()) > 1e-30f;
}

// --- Section: small transform operations

void mtx34_from_aabb(mtx34& out, const mtx34& world, const aabb& box) {
  out = world;
  out.set_translation(world.transform_point(box.origin));
  for (int r = 0; r < 3; ++r) {
    out.m[r][0] *= box.span.x;
    out.m[r][1] *= box.span.y;
    out.m[r][2] *= box.span.z;
  }
}

void mtx34_normalize_axes(mtx34& m) {
  for (int c = 0; c < 3; ++c) {
    vec3 axis = m.get_column(c);
    axis.NormalizeSafe();
    m.set_column(c, axis);
  }
}

void mtx34_set_scale(mtx34& m, const vec3& scale) {
  mtx34_normalize_axes(m);
  m.set_column(0, m.get_column(0) * scale.x);
  m.set_column(1, m.get_column(1) * scale.y);
  m.set_column(2, m.get_column(2) * scale.z);
}

void extents_transform(const mtx34& m, extents& out, const extents& local) {
  const vec3 c = (local.min + local.max) * 0.5f;
  const vec3 h = local.max - c;
  const vec3 wc = m.transform_point(c);
  vec3 e;
  for (int r = 0; r < 3; ++r) {
    e[r] = std::fabs(m.m[r][0]) * h.x + std::fabs(m.m[r][1]) * h.y + std::fabs(m.m[r][2]) * h.z;
  }
  out.min = wc - e;
  out.max = wc + e;
}
