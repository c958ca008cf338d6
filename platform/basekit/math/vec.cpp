#include "platform/basekit/math/vec.h"

void vec3::NormalizeSafe() {
  const float len = std::sqrt(x * x + y * y + z * z);
  if (len > 1e-6f) {
    const float r = 1.f / len;
    x *= r;
    y *= r;
    z *= r;
    return;
  }
  // Too short to normalise directly: divide by the largest component first so the squares
  // do not underflow. Ties between x and y go to x; any tie with z goes to z.
  const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ay > ax && ay > az) {
    const float s = y > 0.f ? 1.f : -1.f;
    const float nx = x / ay, nz = z / ay;
    const float g = std::sqrt(nx * nx + nz * nz + 1.f);
    *this = {nx / g, s / g, nz / g};
  } else if (ax > az) {
    const float s = x > 0.f ? 1.f : -1.f;
    const float ny = y / ax, nz = z / ax;
    const float g = std::sqrt(ny * ny + 1.f + nz * nz);
    *this = {s / g, ny / g, nz / g};
  } else if (az > 0.f) {
    const float s = z > 0.f ? 1.f : -1.f;
    const float nx = x / az, ny = y / az;
    const float g = std::sqrt(nx * nx + ny * ny + 1.f);
    *this = {nx / g, ny / g, s / g};
  } else {
    *this = UP;
  }
}

vec3 vec3::perpendicular(const vec3& v) {
  // Cross with the world axis least aligned with v: the result is never near zero.
  const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  vec3 axis = LEFT;
  if (ay < ax && ay <= az) {
    axis = UP;
  } else if (az < ax && az < ay) {
    axis = FORWARD;
  }
  vec3 p = cross(v, axis);
  if (p.Normalize() <= 1e-6f) return LEFT;
  return p;
}
