#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"

namespace {

void ExpectVecNear(const vec3& got, const vec3& want, float tol = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

void ExpectMtxNear(const mtx34& got, const mtx34& want, float tol = 1e-5f) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(got.at(i), want.at(i), tol) << "element " << i;
}

TEST(Mtx34, DefaultIsIdentityAndStorageIsRowMajor) {
  const mtx34 m;
  EXPECT_EQ(m, mtx34::IDENTITY);
  const mtx34 t(0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f);
  float raw[12];
  std::memcpy(raw, &t, sizeof(raw));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(raw[i], static_cast<float>(i));
  EXPECT_EQ(t.get_translation(), vec3(3.f, 7.f, 11.f));
}

TEST(Mtx34, RotationSense) {
  struct Case {
    const char* name;
    mtx34 rot;
    vec3 in;
    vec3 want;
  };
  const Case kCases[] = {
      {"y_quarter_left_to_back", mtx34::rotation_y(90.f), vec3::LEFT, {0.f, 0.f, -1.f}},
      {"y_quarter_forward_to_left", mtx34::rotation_y(90.f), vec3::FORWARD, vec3::LEFT},
      {"x_quarter_up_to_forward", mtx34::rotation_x(90.f), vec3::UP, vec3::FORWARD},
      {"z_quarter_left_to_up", mtx34::rotation_z(90.f), vec3::LEFT, vec3::UP},
      {"axis_matches_y", mtx34::rotation(90.f, {0.f, 5.f, 0.f}), vec3::LEFT, {0.f, 0.f, -1.f}},
      {"zero_axis_is_identity", mtx34::rotation(90.f, vec3::ZERO), vec3::LEFT, vec3::LEFT},
      {"half_turn", mtx34::rotation(180.f, {1.f, 1.f, 0.f}), vec3::LEFT, vec3::UP},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectVecNear(c.rot.transform_vector(c.in), c.want);
  }
}

TEST(Mtx34, RotationXyzRoundTripsThroughDecompose) {
  const vec3 kAngles[] = {{10.f, 20.f, 30.f}, {-45.f, 60.f, 170.f}, {0.f, 0.f, 0.f},
                          {90.f, -30.f, -120.f}};
  for (const vec3& a : kAngles) {
    const mtx34 m = mtx34::rotation_xyz(a);
    ExpectVecNear(m.decompose_xyz(), a, 1e-3f);
  }
  // Gimbal lock: the angles differ but the rotation is the same.
  const mtx34 locked = mtx34::rotation_xyz({30.f, 90.f, 20.f});
  ExpectMtxNear(mtx34::rotation_xyz(locked.decompose_xyz()), locked, 1e-4f);
}

TEST(Mtx34, ProductAppliesRightOperandFirst) {
  mtx34 move;
  move.set_translation({1.f, 0.f, 0.f});
  const mtx34 turn = mtx34::rotation_z(90.f);
  ExpectVecNear((turn * move).transform_point(vec3::ZERO), {0.f, 1.f, 0.f});
  ExpectVecNear((move * turn).transform_point(vec3::ZERO), {1.f, 0.f, 0.f});
}

TEST(Mtx34, InverseUndoesTransformAndRejectsSingular) {
  mtx34 m = mtx34::rotation_xyz({15.f, -40.f, 70.f});
  m.set_column(1, m.get_column(1) * 3.f);
  m.set_translation({4.f, -2.f, 9.f});
  mtx34 inv;
  ASSERT_TRUE(m.invert(inv));
  ExpectMtxNear(m * inv, mtx34::IDENTITY);
  ExpectVecNear(inv.transform_point(m.transform_point({1.f, 2.f, 3.f})), {1.f, 2.f, 3.f});

  mtx34 flat = mtx34::IDENTITY;
  flat.set_column(2, vec3::ZERO);
  mtx34 untouched = mtx34::ZERO;
  EXPECT_FALSE(flat.invert(untouched));
  EXPECT_EQ(untouched, mtx34::ZERO);
  EXPECT_FALSE(flat.validate(true));
  EXPECT_TRUE(flat.validate(false));
}

TEST(Mtx34, ValidateRejectsNonFinite) {
  mtx34 m;
  m.m[1][3] = std::nanf("");
  EXPECT_FALSE(m.validate(false));
  m.m[1][3] = INFINITY;
  EXPECT_FALSE(m.validate(false));
}

TEST(Mtx34, OrientationBuildsRightHandedFrame) {
  const vec3 pos(1.f, 2.f, 3.f);
  const mtx34 m = mtx34::orientation(pos, {0.f, 0.f, 5.f}, vec3::UP);
  ExpectMtxNear(m, mtx34(vec3::LEFT, vec3::UP, vec3::FORWARD, pos));

  const mtx34 tilted = mtx34::orientation(vec3::ZERO, {1.f, 0.f, 1.f}, vec3::UP);
  ExpectVecNear(tilted.get_column(2), vec3(1.f, 0.f, 1.f).GetNormalized());
  ExpectVecNear(cross(tilted.get_column(0), tilted.get_column(1)), tilted.get_column(2));
  EXPECT_NEAR(tilted.determinant(), 1.f, 1e-5f);

  // Looking straight up: the up hint is useless and a perpendicular takes its place.
  const mtx34 straightUp = mtx34::orientation(vec3::ZERO, vec3::UP, vec3::UP);
  ExpectVecNear(straightUp.get_column(2), vec3::UP);
  EXPECT_NEAR(straightUp.determinant(), 1.f, 1e-5f);
}

TEST(Mtx34, UniformScaleAndMakeOrtho) {
  mtx34 m = mtx34::rotation_y(20.f);
  mtx34_set_scale(m, {2.f, 2.f, 2.001f});
  EXPECT_TRUE(m.is_uniform_scale(0.01f));
  EXPECT_FALSE(m.is_uniform_scale(0.0001f));

  mtx34 skew(1.f, 0.3f, 0.f, 5.f, 0.f, 2.f, 0.f, 6.f, 0.f, 0.f, 3.f, 7.f);
  skew.make_ortho();
  EXPECT_NEAR(skew.determinant(), 1.f, 1e-5f);
  EXPECT_NEAR(dot(skew.get_column(0), skew.get_column(1)), 0.f, 1e-6f);
  ExpectVecNear(skew.get_column(2), vec3::FORWARD);
  EXPECT_EQ(skew.get_translation(), vec3(5.f, 6.f, 7.f));
}

TEST(Mtx44, InverseTransposeAndAffinePromotion) {
  mtx34 a = mtx34::rotation_xyz({5.f, 25.f, -60.f});
  a.set_translation({1.f, 2.f, 3.f});
  mtx44 m(a);
  m(3, 0) = 0.25f;  // a projective row, so the general inverse is exercised
  mtx44 inv;
  ASSERT_TRUE(inv.invert_from(m));
  const mtx44 id = m * inv;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.f : 0.f, 1e-5f);
  }
  mtx44 self = m;
  ASSERT_TRUE(self.invert_from(self));  // aliasing is allowed
  EXPECT_EQ(self, inv);

  mtx44 t = m;
  t.transpose();
  EXPECT_EQ(t(0, 3), m(3, 0));
  t.transpose();
  EXPECT_EQ(t, m);

  mtx44 zero = mtx44::IDENTITY;
  zero(2, 2) = 0.f;
  mtx44 keep = mtx44::IDENTITY;
  EXPECT_FALSE(keep.invert_from(zero));
  EXPECT_EQ(keep, mtx44::IDENTITY);
  EXPECT_FALSE(zero.validate(true));

  ExpectMtxNear(mtx34::from_mtx44(mtx44(a)), a, 0.f);
}

TEST(Mtx23, ComposesRotateScaleTranslate) {
  const mtx23 m = mtx23::translate({1.f, 2.f}) * mtx23::rotate(90.f) * mtx23::scale({2.f, 3.f});
  const vec2 p = m.mul_point({1.f, 1.f});  // scaled (2, 3), turned (-3, 2), moved (-2, 4)
  EXPECT_NEAR(p.x, -2.f, 1e-5f);
  EXPECT_NEAR(p.y, 4.f, 1e-5f);
  EXPECT_TRUE(mtx23::IDENTITY.equal(mtx23::rotate(0.f)));
  EXPECT_FALSE(m.equal(mtx23::IDENTITY, 0.1f));
}

TEST(Quat, MatrixRoundTripAndScaleIgnored) {
  const vec3 kAngles[] = {{10.f, 20.f, 30.f}, {170.f, -80.f, 45.f}, {0.f, 180.f, 0.f},
                          {180.f, 0.f, 0.f}, {0.f, 0.f, 179.f}};
  for (const vec3& a : kAngles) {
    const mtx34 rot = mtx34::rotation_xyz(a);
    const quat q = quat::from_orthonormal_matrix(rot);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.f, 1e-5f);
    ExpectMtxNear(q.to_matrix(), rot, 1e-5f);
    mtx34 scaled = rot;
    mtx34_set_scale(scaled, {2.f, 5.f, 0.5f});
    scaled.set_translation({9.f, 9.f, 9.f});
    ExpectMtxNear(quat::from_matrix(scaled).to_matrix(), rot, 1e-5f);
  }
}

TEST(Quat, AxisAngleRotateAndProductOrder) {
  const quat qy = quat::from_axis_angle(vec3::UP, 90.f);
  ExpectVecNear(qy.rotate(vec3::LEFT), mtx34::rotation_y(90.f).transform_vector(vec3::LEFT));
  const quat qx = quat::from_axis_angle({3.f, 0.f, 0.f}, 90.f);
  const vec3 v(0.3f, -0.7f, 0.2f);
  ExpectVecNear((qx * qy).rotate(v), qx.rotate(qy.rotate(v)));
  ExpectVecNear((qx * qx.conjugate()).rotate(v), v);
  EXPECT_EQ(quat::from_axis_angle(vec3::ZERO, 45.f), quat::IDENTITY);
  quat zero(0.f, 0.f, 0.f, 0.f);
  EXPECT_EQ(zero.normalize(), 0.f);
  EXPECT_EQ(zero, quat::IDENTITY);
}

}  // namespace
