#pragma once
// The engine's small vector types. Layouts are file and reflection formats (plain floats or
// words, no padding): do not add members. Axis conventions: x is LEFT, y is UP, z is FORWARD,
// and LEFT x UP = FORWARD (right-handed).
#include <cmath>
#include <cstdint>

struct vec2 {
  float x = 0.f, y = 0.f;

  constexpr vec2() = default;
  constexpr vec2(float x_, float y_) : x(x_), y(y_) {}

  static const vec2 ZERO, ONE, LEFT, UP;

  constexpr float& operator[](int i) { return i == 0 ? x : y; }
  constexpr float operator[](int i) const { return i == 0 ? x : y; }

  constexpr vec2 operator-() const { return {-x, -y}; }
  constexpr vec2 operator+(const vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr vec2 operator-(const vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr vec2& operator+=(const vec2& o) { x += o.x; y += o.y; return *this; }
  constexpr vec2& operator-=(const vec2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const vec2& o) const { return !(*this == o); }

  float Length() const { return std::sqrt(x * x + y * y); }
};

struct vec3 {
  float x = 0.f, y = 0.f, z = 0.f;

  constexpr vec3() = default;
  constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  // INVALID marks "no position": every component is the largest finite float, so it compares
  // equal to itself and lies far from any real point.
  static const vec3 ZERO, ONE, UP, LEFT, FORWARD, INVALID;

  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr vec3 operator-() const { return {-x, -y, -z}; }
  constexpr vec3 operator+(const vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr vec3 operator-(const vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  // Per-component product.
  constexpr vec3 operator*(const vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr vec3& operator+=(const vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr vec3& operator-=(const vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const vec3& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const vec3& o) const { return !(*this == o); }

  constexpr float LengthSq() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }

  // Scales to unit length when longer than 1e-6 (strictly); a shorter vector is left as it is.
  // Returns the length before normalising in both cases.
  inline float Normalize();
  // Always yields a unit vector: very short vectors are rescaled by their largest component
  // first, and the zero vector becomes (0, 1, 0). Reports no failure.
  void NormalizeSafe();
  // A copy normalised as Normalize does (unchanged when not longer than 1e-6).
  vec3 GetNormalized() const { vec3 v = *this; v.Normalize(); return v; }
  // A unit vector perpendicular to v; (1, 0, 0) for a zero vector.
  static vec3 perpendicular(const vec3& v);
};

struct vec4 {
  float x = 0.f, y = 0.f, z = 0.f, w = 0.f;

  constexpr vec4() = default;
  constexpr vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr vec4(const vec3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  // Directions have w = 0.
  static const vec4 ZERO, ONE, LEFT, UP, FORWARD, INVALID;

  constexpr vec3 xyz() const { return {x, y, z}; }
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  constexpr vec4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr vec4 operator+(const vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr vec4 operator-(const vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr vec4& operator+=(const vec4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr bool operator==(const vec4& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }
  constexpr bool operator!=(const vec4& o) const { return !(*this == o); }
};

// Four unsigned 32-bit words (the value of user-data fields).
struct uint4 {
  std::uint32_t x = 0, y = 0, z = 0, w = 0;

  constexpr uint4() = default;
  constexpr uint4(std::uint32_t x_, std::uint32_t y_, std::uint32_t z_, std::uint32_t w_)
      : x(x_), y(y_), z(z_), w(w_) {}

  static const uint4 ZERO;

  constexpr bool operator==(const uint4& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }
  constexpr bool operator!=(const uint4& o) const { return !(*this == o); }
};

static_assert(sizeof(vec2) == 8);
static_assert(sizeof(vec3) == 12);
static_assert(sizeof(vec4) == 16);
static_assert(sizeof(uint4) == 16);

inline constexpr vec2 vec2::ZERO{0.f, 0.f};
inline constexpr vec2 vec2::ONE{1.f, 1.f};
inline constexpr vec2 vec2::LEFT{1.f, 0.f};
inline constexpr vec2 vec2::UP{0.f, 1.f};

inline constexpr vec3 vec3::ZERO{0.f, 0.f, 0.f};
inline constexpr vec3 vec3::ONE{1.f, 1.f, 1.f};
inline constexpr vec3 vec3::LEFT{1.f, 0.f, 0.f};
inline constexpr vec3 vec3::UP{0.f, 1.f, 0.f};
inline constexpr vec3 vec3::FORWARD{0.f, 0.f, 1.f};
inline constexpr vec3 vec3::INVALID{3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f};

inline constexpr vec4 vec4::ZERO{0.f, 0.f, 0.f, 0.f};
inline constexpr vec4 vec4::ONE{1.f, 1.f, 1.f, 1.f};
inline constexpr vec4 vec4::LEFT{1.f, 0.f, 0.f, 0.f};
inline constexpr vec4 vec4::UP{0.f, 1.f, 0.f, 0.f};
inline constexpr vec4 vec4::FORWARD{0.f, 0.f, 1.f, 0.f};
inline constexpr vec4 vec4::INVALID{3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f,
                                    3.402823466e+38f};

inline constexpr uint4 uint4::ZERO{0u, 0u, 0u, 0u};

constexpr vec3 operator*(float s, const vec3& v) { return v * s; }
constexpr vec2 operator*(float s, const vec2& v) { return v * s; }

constexpr float dot(const vec2& a, const vec2& b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float dot(const vec4& a, const vec4& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
constexpr vec3 cross(const vec3& a, const vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const vec3& v) { return v.Length(); }
inline float distance(const vec3& a, const vec3& b) { return (a - b).Length(); }
constexpr vec3 lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * t; }
// Per-component minimum and maximum.
constexpr vec3 vmin(const vec3& a, const vec3& b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr vec3 vmax(const vec3& a, const vec3& b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// Compiled inline into every caller: the reciprocal is taken once and multiplied, which
// callers' golden values depend on.
inline float vec3::Normalize() {
  const float len = std::sqrt(x * x + y * y + z * z);
  if (len > 1e-6f) {
    const float r = 1.f / len;
    x *= r;
    y *= r;
    z *= r;
  }
  return len;
}
