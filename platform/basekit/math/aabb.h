#pragma once
// Boxes. `aabb` is a centre (origin) and half sizes (span): a box with any negative span
// component is empty, and EMPTY is the canonical empty box. `extents` is a minimum and a
// maximum corner; EMPTY has min > max so that merging a point into it gives that point.
// Both layouts are file formats.
#include "platform/basekit/math/vec.h"

struct mtx34;
struct extents;

struct aabb {
  vec3 origin;
  vec3 span;

  constexpr aabb() = default;
  constexpr aabb(const vec3& origin_, const vec3& span_) : origin(origin_), span(span_) {}
  // The box around an extents; an empty extents gives EMPTY.
  static aabb from_extents(const extents& e);

  // ZERO: a point at the origin. EMPTY: origin 0, span -1. UNIT: the cube [-1, 1]^3.
  // EPSILON: a cube of half size 0.001 at the origin (the least size for degenerate boxes).
  static const aabb ZERO, EMPTY, UNIT, EPSILON;

  constexpr bool is_empty() const { return span.x < 0.f || span.y < 0.f || span.z < 0.f; }
  constexpr vec3 get_min() const { return origin - span; }
  constexpr vec3 get_max() const { return origin + span; }
  constexpr bool operator==(const aabb& o) const { return origin == o.origin && span == o.span; }
  constexpr bool operator!=(const aabb& o) const { return !(*this == o); }

  // True when p lies inside or on the box; false for an empty box.
  bool contains(const vec3& p) const;
  // Grows the box to enclose p (an empty box becomes the point).
  void enlarge(const vec3& p);
  // Grows the box to enclose `o`; an empty `o` changes nothing.
  void enlarge(const aabb& o);
  // The nearest point of the box's surface to p, also for a point inside (the nearest face
  // wins; ties go to x, then y, then z). An empty box answers its origin.
  vec3 closest_point_on_surface(const vec3& p) const;
  // The eight corners: bit 0 of the index picks max x, bit 1 max y, bit 2 max z.
  void get_verts(vec3 out[8]) const;
  // Separating-axis test of this world-aligned box against `local` placed by `world` (an
  // oriented box). Touching counts as overlap; an empty box overlaps nothing.
  bool oobb_overlap_test(const aabb& local, const mtx34& world) const;
};

struct extents {
  vec3 min;
  vec3 max;

  constexpr extents() = default;
  constexpr extents(const vec3& min_, const vec3& max_) : min(min_), max(max_) {}
  // The corners of a box; an empty box gives EMPTY.
  static extents from_aabb(const aabb& box);

  static const extents ZERO, EMPTY, EPSILON;

  constexpr bool is_empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  constexpr vec3 center() const { return (min + max) * 0.5f; }
  constexpr vec3 size() const { return max - min; }
  constexpr bool operator==(const extents& o) const { return min == o.min && max == o.max; }
  constexpr bool operator!=(const extents& o) const { return !(*this == o); }

  constexpr void merge(const vec3& p) {
    min = vmin(min, p);
    max = vmax(max, p);
  }
  // An empty `o` changes nothing.
  constexpr void merge(const extents& o) {
    if (o.is_empty()) return;
    min = vmin(min, o.min);
    max = vmax(max, o.max);
  }
  constexpr bool contains(const vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
};

static_assert(sizeof(aabb) == 24);
static_assert(sizeof(extents) == 24);

inline constexpr aabb aabb::ZERO{vec3(0.f, 0.f, 0.f), vec3(0.f, 0.f, 0.f)};
inline constexpr aabb aabb::EMPTY{vec3(0.f, 0.f, 0.f), vec3(-1.f, -1.f, -1.f)};
inline constexpr aabb aabb::UNIT{vec3(0.f, 0.f, 0.f), vec3(1.f, 1.f, 1.f)};
inline constexpr aabb aabb::EPSILON{vec3(0.f, 0.f, 0.f), vec3(0.001f, 0.001f, 0.001f)};

inline constexpr extents extents::ZERO{vec3(0.f, 0.f, 0.f), vec3(0.f, 0.f, 0.f)};
inline constexpr extents extents::EMPTY{vec3(3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f),
                                        vec3(-3.402823466e+38f, -3.402823466e+38f,
                                             -3.402823466e+38f)};
inline constexpr extents extents::EPSILON{vec3(-0.001f, -0.001f, -0.001f),
                                          vec3(0.001f, 0.001f, 0.001f)};
