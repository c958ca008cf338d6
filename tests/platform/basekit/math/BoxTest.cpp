#include <gtest/gtest.h>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"

namespace {

TEST(Aabb, EmptinessAndConversions) {
  EXPECT_TRUE(aabb::EMPTY.is_empty());
  EXPECT_TRUE(aabb({1.f, 2.f, 3.f}, {1.f, -0.5f, 1.f}).is_empty());
  EXPECT_FALSE(aabb::ZERO.is_empty());
  EXPECT_TRUE(extents::EMPTY.is_empty());
  EXPECT_EQ(extents::from_aabb(aabb::EMPTY), extents::EMPTY);
  EXPECT_EQ(aabb::from_extents(extents::EMPTY), aabb::EMPTY);
  const aabb box({1.f, 2.f, 3.f}, {0.5f, 1.f, 2.f});
  EXPECT_EQ(aabb::from_extents(extents::from_aabb(box)), box);
}

TEST(Aabb, EnlargeFromEmptyAndIgnoresEmpty) {
  aabb box = aabb::EMPTY;
  box.enlarge(vec3(1.f, 1.f, 1.f));
  EXPECT_EQ(box, aabb({1.f, 1.f, 1.f}, vec3::ZERO));
  box.enlarge(vec3(3.f, -1.f, 1.f));
  EXPECT_EQ(box.get_min(), vec3(1.f, -1.f, 1.f));
  EXPECT_EQ(box.get_max(), vec3(3.f, 1.f, 1.f));
  const aabb before = box;
  box.enlarge(aabb::EMPTY);
  EXPECT_EQ(box, before);
  aabb other = aabb::EMPTY;
  other.enlarge(before);
  EXPECT_EQ(other, before);
}

TEST(Extents, MergeFromEmpty) {
  extents e = extents::EMPTY;
  e.merge(vec3(2.f, -1.f, 0.f));
  EXPECT_EQ(e, extents({2.f, -1.f, 0.f}, {2.f, -1.f, 0.f}));
  e.merge(extents::EMPTY);
  EXPECT_EQ(e, extents({2.f, -1.f, 0.f}, {2.f, -1.f, 0.f}));
  e.merge(extents({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}));
  EXPECT_EQ(e, extents({0.f, -1.f, 0.f}, {2.f, 1.f, 1.f}));
}

TEST(Aabb, ClosestPointOnSurface) {
  struct Case {
    const char* name;
    vec3 p;
    vec3 want;
  };
  const aabb box({0.f, 0.f, 0.f}, {2.f, 1.f, 3.f});
  const Case kCases[] = {
      {"outside_clamps", {5.f, 0.5f, -9.f}, {2.f, 0.5f, -3.f}},
      {"inside_nearest_is_y_top", {0.5f, 0.8f, 0.f}, {0.5f, 1.f, 0.f}},
      {"inside_nearest_is_x_min", {-1.9f, 0.f, 0.f}, {-2.f, 0.f, 0.f}},
      {"centre_ties_go_to_lowest_axis", {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}},
      {"on_surface_stays", {2.f, 0.f, 1.f}, {2.f, 0.f, 1.f}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(box.closest_point_on_surface(c.p), c.want);
  }
  EXPECT_EQ(aabb::EMPTY.closest_point_on_surface({4.f, 4.f, 4.f}), aabb::EMPTY.origin);
}

TEST(Aabb, GetVertsCoversCorners) {
  vec3 v[8];
  aabb({1.f, 1.f, 1.f}, {1.f, 2.f, 3.f}).get_verts(v);
  EXPECT_EQ(v[0], vec3(0.f, -1.f, -2.f));
  EXPECT_EQ(v[7], vec3(2.f, 3.f, 4.f));
  EXPECT_EQ(v[5], vec3(2.f, -1.f, 4.f));
}

TEST(Aabb, OrientedOverlap) {
  struct Case {
    const char* name;
    vec3 centre;
    float turnZ;
    bool overlap;
  };
  // Unit cube at the origin against a unit cube turned about z by 45 degrees and moved
  // along x: its corner reaches sqrt(2) from its centre.
  const Case kCases[] = {
      {"same_place", {0.f, 0.f, 0.f}, 0.f, true},
      {"touching_faces", {2.f, 0.f, 0.f}, 0.f, true},
      {"apart_axis_aligned", {2.01f, 0.f, 0.f}, 0.f, false},
      {"turned_corner_reaches", {2.4f, 0.f, 0.f}, 45.f, true},
      {"turned_corner_short", {2.45f, 0.f, 0.f}, 45.f, false},
      {"touching_edges", {2.f, 2.f, 0.f}, 0.f, true},
      {"diagonal_gap", {2.f, 2.01f, 0.f}, 0.f, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    mtx34 world = mtx34::rotation_z(c.turnZ);
    world.set_translation(c.centre);
    EXPECT_EQ(aabb::UNIT.oobb_overlap_test(aabb::UNIT, world), c.overlap);
  }
  // Scale in the world matrix grows the placed box.
  mtx34 stretched;
  stretched.set_column(0, {3.f, 0.f, 0.f});
  stretched.set_translation({3.5f, 0.f, 0.f});
  EXPECT_TRUE(aabb::UNIT.oobb_overlap_test(aabb::UNIT, stretched));
  EXPECT_FALSE(aabb::EMPTY.oobb_overlap_test(aabb::UNIT, mtx34::IDENTITY));
  EXPECT_FALSE(aabb::UNIT.oobb_overlap_test(aabb::EMPTY, mtx34::IDENTITY));
}

TEST(Aabb, OrientedOverlapCrossingBars) {
  // Two thin bars crossing at right angles, the second turned 45 degrees about its own
  // length: its diamond cross-section reaches 0.1414 from its centre line.
  const aabb bar({0.f, 0.f, 0.f}, {5.f, 0.1f, 0.1f});
  mtx34 world = mtx34::rotation_y(90.f) * mtx34::rotation_x(45.f);
  world.set_translation({0.f, 0.3f, 0.f});
  const aabb thin({0.f, 0.f, 0.f}, {5.f, 0.1f, 0.1f});
  EXPECT_FALSE(bar.oobb_overlap_test(thin, world));
  world.set_translation({0.f, 0.1f, 0.f});
  EXPECT_TRUE(bar.oobb_overlap_test(thin, world));
}

}  // namespace

namespace {

TEST(Aabb, OrientedOverlapSeparatedOnlyByEdgePair) {
  // At y = 2.4 no face normal of either cube separates
  // them, but the cross product of world z with the turned cube's y axis does (gap 0.038).
  mtx34 world = mtx34::rotation_x(45.f) * mtx34::rotation_z(45.f);
  world.set_translation({1.5f, 2.4f, 0.f});
  EXPECT_FALSE(aabb::UNIT.oobb_overlap_test(aabb::UNIT, world));
  world.set_translation({1.5f, 2.2f, 0.f});
  EXPECT_TRUE(aabb::UNIT.oobb_overlap_test(aabb::UNIT, world));
}

}  // namespace
