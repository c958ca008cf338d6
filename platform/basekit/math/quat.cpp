#include "platform/basekit/math/quat.h"

#include <numbers>

#include "platform/basekit/math/mtx.h"

quat quat::from_axis_angle(const vec3& axis, float angleDeg) {
  vec3 a = axis;
  if (a.Normalize() <= 1e-6f) return IDENTITY;
  const double half = static_cast<double>(angleDeg) * std::numbers::pi / 360.0;
  const float s = static_cast<float>(std::sin(half));
  return {a.x * s, a.y * s, a.z * s, static_cast<float>(std::cos(half))};
}

quat quat::from_orthonormal_matrix(const mtx34& m) {
  const float m00 = m.m[0][0], m11 = m.m[1][1], m22 = m.m[2][2];
  const float trace = m00 + m11 + m22;
  quat q;
  // Shepperd: divide by the largest of the four candidates for accuracy.
  if (trace > 0.f) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m.m[2][1] - m.m[1][2]) / s, (m.m[0][2] - m.m[2][0]) / s, (m.m[1][0] - m.m[0][1]) / s,
         0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m.m[0][1] + m.m[1][0]) / s, (m.m[0][2] + m.m[2][0]) / s,
         (m.m[2][1] - m.m[1][2]) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m.m[0][1] + m.m[1][0]) / s, 0.25f * s, (m.m[1][2] + m.m[2][1]) / s,
         (m.m[0][2] - m.m[2][0]) / s};
  } else {
    const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m.m[0][2] + m.m[2][0]) / s, (m.m[1][2] + m.m[2][1]) / s, 0.25f * s,
         (m.m[1][0] - m.m[0][1]) / s};
  }
  q.normalize();
  return q;
}

quat quat::from_matrix(const mtx34& m) {
  mtx34 r = m;
  mtx34_normalize_axes(r);
  return from_orthonormal_matrix(r);
}

mtx34 quat::to_matrix() const {
  quat q = *this;
  q.normalize();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {1.f - 2.f * (yy + zz), 2.f * (xy - wz),       2.f * (xz + wy),       0.f,
          2.f * (xy + wz),       1.f - 2.f * (xx + zz), 2.f * (yz - wx),       0.f,
          2.f * (xz - wy),       2.f * (yz + wx),       1.f - 2.f * (xx + yy), 0.f};
}

float quat::normalize() {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len > 0.f) {
    const float r = 1.f / len;
    x *= r;
    y *= r;
    z *= r;
    w *= r;
  } else {
    *this = IDENTITY;
  }
  return len;
}

vec3 quat::rotate(const vec3& v) const {
  const vec3 u(x, y, z);
  const vec3 t = cross(u, v) * 2.f;
  return v + t * w + cross(u, t);
}
