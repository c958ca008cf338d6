#pragma once
// Matrices. All are stored row by row, element (r, c) at r * columns + c, and act on column
// vectors: p' = M p. In mtx34 and mtx44 columns 0..2 are the transformed x (LEFT), y (UP) and
// z (FORWARD) axes and column 3 the translation. Layouts are file formats: no extra members.
// Angles given to the rotation builders are in degrees; a positive angle turns
// counter-clockwise when looking from the tip of the axis towards the origin.
#include "platform/basekit/math/vec.h"

struct aabb;
struct extents;
struct mtx44;

// 2D affine transform: rows (m00 m01 tx) and (m10 m11 ty).
struct mtx23 {
  float m[2][3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}};

  constexpr mtx23() = default;
  constexpr mtx23(float m00, float m01, float m02, float m10, float m11, float m12)
      : m{{m00, m01, m02}, {m10, m11, m12}} {}

  static const mtx23 IDENTITY;

  // Builders; the angle is in degrees.
  static mtx23 rotate(float angleDeg);
  static constexpr mtx23 translate(const vec2& t) { return {1.f, 0.f, t.x, 0.f, 1.f, t.y}; }
  static constexpr mtx23 scale(const vec2& s) { return {s.x, 0.f, 0.f, 0.f, s.y, 0.f}; }

  constexpr vec2 mul_point(const vec2& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]};
  }
  // this * o: o is applied first.
  mtx23 mul(const mtx23& o) const;
  // Element-wise equality within `tolerance` (0 for exact).
  bool equal(const mtx23& o, float tolerance = 0.f) const;
  mtx23 operator*(const mtx23& o) const { return mul(o); }
};

struct mtx34 {
  float m[3][4] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};

  // The identity.
  constexpr mtx34() = default;
  constexpr mtx34(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                  float m13, float m20, float m21, float m22, float m23)
      : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}} {}
  // From the three axis columns and the translation.
  constexpr mtx34(const vec3& ax, const vec3& ay, const vec3& az, const vec3& t)
      : m{{ax.x, ay.x, az.x, t.x}, {ax.y, ay.y, az.y, t.y}, {ax.z, ay.z, az.z, t.z}} {}

  static const mtx34 IDENTITY, ZERO;

  constexpr float& operator()(int r, int c) { return m[r][c]; }
  constexpr float operator()(int r, int c) const { return m[r][c]; }
  // Element i of the storage order (row * 4 + column).
  constexpr float& at(int i) { return m[i / 4][i % 4]; }
  constexpr float at(int i) const { return m[i / 4][i % 4]; }

  constexpr vec3 get_column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
  constexpr void set_column(int c, const vec3& v) { m[0][c] = v.x; m[1][c] = v.y; m[2][c] = v.z; }
  constexpr vec3 get_translation() const { return get_column(3); }
  constexpr void set_translation(const vec3& t) { set_column(3, t); }

  // M p with the translation.
  constexpr vec3 transform_point(const vec3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  // The 3x3 part applied to v (no translation).
  constexpr vec3 transform_vector(const vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }

  // this * o: o is applied first.
  mtx34 operator*(const mtx34& o) const;
  mtx34& operator*=(const mtx34& o) { return *this = *this * o; }
  // Exact element-wise equality.
  bool operator==(const mtx34& o) const;
  bool operator!=(const mtx34& o) const { return !(*this == o); }

  // The inverse affine transform; returns false and leaves `out` unchanged when the 3x3 part
  // is singular (|determinant| <= 1e-20).
  bool invert(mtx34& out) const;
  // The inverse, or the identity when singular.
  mtx34 get_inverted() const;
  float determinant() const;

  // Rotation builders (angles in degrees), translation zero.
  static mtx34 rotation(float angleDeg, const vec3& axis);  // axis need not be unit length
  static mtx34 rotation_x(float angleDeg);
  static mtx34 rotation_y(float angleDeg);
  static mtx34 rotation_z(float angleDeg);
  // Euler angles in degrees: the x turn is applied first, then y, then z (Rz * Ry * Rx).
  static mtx34 rotation_xyz(const vec3& anglesDeg);
  // Euler angles (degrees) with rotation_xyz(decompose_xyz()) == the rotation part, for a
  // matrix whose axes are orthonormal (scale is divided out first).
  vec3 decompose_xyz() const;
  // A frame at `position` whose z axis (FORWARD) points along `direction` and whose y axis is
  // as close to `up` as possible; when direction is nearly parallel to up (|cos| > 0.9998) the
  // perpendicular of direction serves as up. A zero direction gives the identity axes.
  static mtx34 orientation(const vec3& position, const vec3& direction, const vec3& up);
  // Re-orthonormalises the axes in place: z kept in direction, y made perpendicular to it,
  // x = y cross z; axis lengths become 1. Translation stays.
  void make_ortho();
  // The first three rows of a 4x4 matrix.
  static mtx34 from_mtx44(const mtx44& m44);

  // True when every element is finite; `strict` also requires a non-singular 3x3 part.
  bool validate(bool strict = false) const;
  // True when the three axis lengths differ from each other by at most `tolerance`.
  bool is_uniform_scale(float tolerance) const;
};

struct mtx44 {
  float m[4][4] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f},
                   {0.f, 0.f, 0.f, 1.f}};

  // The identity.
  constexpr mtx44() = default;
  // The affine matrix with the row (0, 0, 0, 1) added.
  constexpr explicit mtx44(const mtx34& a)
      : m{{a.m[0][0], a.m[0][1], a.m[0][2], a.m[0][3]},
          {a.m[1][0], a.m[1][1], a.m[1][2], a.m[1][3]},
          {a.m[2][0], a.m[2][1], a.m[2][2], a.m[2][3]},
          {0.f, 0.f, 0.f, 1.f}} {}

  static const mtx44 IDENTITY;

  constexpr float& operator()(int r, int c) { return m[r][c]; }
  constexpr float operator()(int r, int c) const { return m[r][c]; }

  mtx44 operator*(const mtx44& o) const;
  bool operator==(const mtx44& o) const;
  bool operator!=(const mtx44& o) const { return !(*this == o); }
  vec4 transform(const vec4& v) const;

  void transpose();
  // Sets this to the inverse of `src` (src may be this); returns false and leaves this
  // unchanged when src is singular.
  bool invert_from(const mtx44& src);
  // True when every element is finite; `strict` also requires a non-zero determinant.
  bool validate(bool strict = false) const;
  float determinant() const;
};

static_assert(sizeof(mtx23) == 24);
static_assert(sizeof(mtx34) == 48);
static_assert(sizeof(mtx44) == 64);

inline constexpr mtx23 mtx23::IDENTITY{};
inline constexpr mtx34 mtx34::IDENTITY{};
inline constexpr mtx34 mtx34::ZERO{0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
inline constexpr mtx44 mtx44::IDENTITY{};

// --- Section: small transform operations compiled into their callers

// The matrix that maps the cube [-1, 1]^3 onto `box` (centre and half sizes) placed by
// `world`: world * T(centre) * S(half sizes).
void mtx34_from_aabb(mtx34& out, const mtx34& world, const aabb& box);

// Lengths of the three axis columns, each sum taken in row order in floats.
inline void mtx34_get_scale(const mtx34& m, vec3& out) {
  out.x = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
  out.y = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1] + m.m[2][1] * m.m[2][1]);
  out.z = std::sqrt(m.m[0][2] * m.m[0][2] + m.m[1][2] * m.m[1][2] + m.m[2][2] * m.m[2][2]);
}

// Normalises the three axis columns in place (NormalizeSafe: a zero column becomes (0, 1, 0));
// the translation is not touched.
void mtx34_normalize_axes(mtx34& m);

// Normalises the axis columns, then scales them by scale.x, .y, .z; the translation stays.
void mtx34_set_scale(mtx34& m, const vec3& scale);

// The world-aligned box enclosing `local` transformed by `m`.
void extents_transform(const mtx34& m, extents& out, const extents& local);

// True at the first of the twelve element pairs that is not equal.
inline bool mtx34_differs(const mtx34& a, const mtx34& b) {
  for (int i = 0; i < 12; ++i) {
    if (a.at(i) != b.at(i)) return true;
  }
  return false;
}
