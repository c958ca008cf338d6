#pragma once
// Rotation quaternion (x, y, z vector part, w scalar part); the layout is a file format.
// Products compose like matrices: (a * b) rotates by b first, then by a.
#include "platform/basekit/math/vec.h"

struct mtx34;

struct quat {
  float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

  // The identity rotation.
  constexpr quat() = default;
  constexpr quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const quat IDENTITY;

  // Rotation of angleDeg degrees about `axis` (normalised here; a zero axis gives IDENTITY).
  static quat from_axis_angle(const vec3& axis, float angleDeg);
  // The rotation of a matrix whose axes are orthonormal (no scale).
  static quat from_orthonormal_matrix(const mtx34& m);
  // The rotation of any affine matrix: its axes are normalised first, so scale is ignored.
  static quat from_matrix(const mtx34& m);
  // The rotation matrix (translation zero) of this quaternion, normalised first.
  mtx34 to_matrix() const;

  constexpr quat operator*(const quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr quat conjugate() const { return {-x, -y, -z, w}; }
  constexpr bool operator==(const quat& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }
  constexpr bool operator!=(const quat& o) const { return !(*this == o); }

  // Scales to unit length; a zero quaternion becomes IDENTITY. Returns the previous length.
  float normalize();
  // v rotated by this (unit) quaternion.
  vec3 rotate(const vec3& v) const;
};

static_assert(sizeof(quat) == 16);

inline constexpr quat quat::IDENTITY{0.f, 0.f, 0.f, 1.f};
