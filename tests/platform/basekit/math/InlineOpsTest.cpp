// The small transform operations that components and game objects call.
#include <gtest/gtest.h>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"

namespace {

void ExpectInlineVecNear(const vec3& got, const vec3& want, float tol = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Vec3Normalize, Cases) {
  struct Case {
    const char* name;
    vec3 in;
    vec3 want;
    float len;
  };
  const Case kCases[] = {
      {"three_four_five", {3.f, 0.f, 4.f}, {0.6f, 0.f, 0.8f}, 5.f},
      {"zero", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.f},
      {"exactly_threshold", {1e-6f, 0.f, 0.f}, {1e-6f, 0.f, 0.f}, 1e-6f},
      {"negative", {0.f, -2.f, 0.f}, {0.f, -1.f, 0.f}, 2.f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    vec3 v = c.in;
    EXPECT_FLOAT_EQ(v.Normalize(), c.len);
    ExpectInlineVecNear(v, c.want, 1e-7f);
  }
}

TEST(Vec3NormalizeSafe, TinyAndZeroVectors) {
  struct Case {
    const char* name;
    vec3 in;
    vec3 want;
  };
  const float k = 0.70710677f;
  const Case kCases[] = {
      {"tiny_x", {1e-7f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
      {"tiny_negative_y", {0.f, -1e-7f, 0.f}, {0.f, -1.f, 0.f}},
      {"zero", {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}},
      {"tie_x_y_goes_to_x", {1e-7f, 1e-7f, 0.f}, {k, k, 0.f}},
      {"tie_with_z_goes_to_z", {-1e-7f, 0.f, -1e-7f}, {-k, 0.f, -k}},
      {"normal_length", {0.f, 0.f, 2.f}, {0.f, 0.f, 1.f}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    vec3 v = c.in;
    v.NormalizeSafe();
    ExpectInlineVecNear(v, c.want, 1e-6f);
    EXPECT_NEAR(v.Length(), 1.f, 1e-6f);
  }
}

TEST(Mtx34GetScale, IdentityAndStretchedAxis) {
  vec3 s;
  mtx34_get_scale(mtx34::IDENTITY, s);
  EXPECT_EQ(s, vec3(1.f, 1.f, 1.f));
  mtx34 m = mtx34::rotation_y(30.f);
  m.set_column(0, m.get_column(0) * 2.f);
  mtx34_get_scale(m, s);
  ExpectInlineVecNear(s, {2.f, 1.f, 1.f});
}

TEST(Mtx34FromAabb, IdentityGivesDiagonalAndCentre) {
  mtx34 out = mtx34::ZERO;
  mtx34_from_aabb(out, mtx34::IDENTITY, aabb({1.f, 2.f, 3.f}, {4.f, 5.f, 6.f}));
  EXPECT_EQ(out, mtx34(4.f, 0.f, 0.f, 1.f, 0.f, 5.f, 0.f, 2.f, 0.f, 0.f, 6.f, 3.f));
}

TEST(Mtx34FromAabb, MapsUnitCubeCornerThroughWorld) {
  mtx34 world = mtx34::rotation_z(90.f);
  world.set_translation({10.f, 0.f, 0.f});
  const aabb box({1.f, 0.f, 0.f}, {2.f, 1.f, 1.f});
  mtx34 out;
  mtx34_from_aabb(out, world, box);
  // The cube corner (1, 1, 1) is the box's max corner (3, 1, 1), placed by world.
  ExpectInlineVecNear(out.transform_point({1.f, 1.f, 1.f}), world.transform_point({3.f, 1.f, 1.f}));
}

TEST(Mtx34NormalizeAxes, RemovesScaleKeepsTranslation) {
  const mtx34 rot = mtx34::rotation_xyz({10.f, 20.f, 30.f});
  mtx34 m = rot;
  m.set_column(0, m.get_column(0) * 2.f);
  m.set_column(1, m.get_column(1) * 3.f);
  m.set_column(2, m.get_column(2) * 4.f);
  m.set_translation({5.f, 6.f, 7.f});
  mtx34_normalize_axes(m);
  for (int c = 0; c < 3; ++c) ExpectInlineVecNear(m.get_column(c), rot.get_column(c));
  EXPECT_EQ(m.get_translation(), vec3(5.f, 6.f, 7.f));
}

TEST(Mtx34NormalizeAxes, ZeroColumnBecomesUp) {
  mtx34 m = mtx34::IDENTITY;
  m.set_column(2, vec3::ZERO);
  mtx34_normalize_axes(m);
  EXPECT_EQ(m.get_column(2), vec3(0.f, 1.f, 0.f));
}

TEST(Mtx34SetScale, ReplacesAxisLengths) {
  mtx34 m = mtx34::rotation_y(45.f);
  m.set_column(0, m.get_column(0) * 7.f);
  m.set_translation({1.f, 2.f, 3.f});
  mtx34_set_scale(m, {2.f, 3.f, 4.f});
  vec3 s;
  mtx34_get_scale(m, s);
  ExpectInlineVecNear(s, {2.f, 3.f, 4.f});
  EXPECT_EQ(m.get_translation(), vec3(1.f, 2.f, 3.f));
}

TEST(ExtentsTransform, IdentityKeepsBox) {
  const extents local({-1.f, 2.f, -3.f}, {4.f, 5.f, 6.f});
  extents out;
  extents_transform(mtx34::IDENTITY, out, local);
  EXPECT_EQ(out, local);
}

TEST(ExtentsTransform, QuarterTurnAboutZSwapsXAndYSizes) {
  const extents local({0.f, 0.f, 0.f}, {4.f, 2.f, 1.f});  // centre (2, 1, 0.5)
  extents out;
  extents_transform(mtx34::rotation_z(90.f), out, local);
  // The centre turns to (-1, 2, 0.5); the half sizes (2, 1, 0.5) become (1, 2, 0.5).
  ExpectInlineVecNear(out.min, {-2.f, 0.f, 0.f});
  ExpectInlineVecNear(out.max, {0.f, 4.f, 1.f});
}

TEST(Mtx34Differs, SelfAndTranslationChange) {
  const mtx34 m = mtx34::rotation_xyz({1.f, 2.f, 3.f});
  EXPECT_FALSE(mtx34_differs(m, m));
  mtx34 moved = m;
  moved.m[2][3] = 0.5f;
  EXPECT_TRUE(mtx34_differs(m, moved));
  EXPECT_TRUE(m != moved);
}

}  // namespace

namespace {

TEST(Vec3Perpendicular, UnitAndPerpendicular) {
  const vec3 kInputs[] = {vec3::LEFT, vec3::UP, vec3::FORWARD, {1.f, 1.f, 1.f}, {0.f, -3.f, 4.f},
                          {1e-7f, 0.f, 0.f}};
  for (const vec3& v : kInputs) {
    const vec3 p = vec3::perpendicular(v);
    EXPECT_NEAR(p.Length(), 1.f, 1e-6f);
    EXPECT_NEAR(dot(p, v.GetNormalized()), 0.f, 1e-6f);
  }
  EXPECT_EQ(vec3::perpendicular(vec3::ZERO), vec3::LEFT);
}

}  // namespace
