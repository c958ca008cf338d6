// The math types are file and reflection formats: their memory images are fixed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"

namespace {

static_assert(offsetof(aabb, origin) == 0 && offsetof(aabb, span) == 12);
static_assert(offsetof(extents, min) == 0 && offsetof(extents, max) == 12);
static_assert(offsetof(quat, w) == 12);
static_assert(offsetof(uint4, w) == 12);

template <class T>
void ExpectFloats(const T& value, std::initializer_list<float> want) {
  ASSERT_EQ(sizeof(T), want.size() * sizeof(float));
  float raw[16];
  std::memcpy(raw, &value, sizeof(T));
  int i = 0;
  for (float w : want) EXPECT_EQ(raw[i++], w) << "float " << i - 1;
}

TEST(MathLayout, DefaultsAndConstantsAsStored) {
  ExpectFloats(vec3(), {0.f, 0.f, 0.f});
  ExpectFloats(quat(), {0.f, 0.f, 0.f, 1.f});
  ExpectFloats(mtx44(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  ExpectFloats(aabb::EMPTY, {0.f, 0.f, 0.f, -1.f, -1.f, -1.f});
  ExpectFloats(aabb(), {0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  ExpectFloats(mtx23(), {1, 0, 0, 0, 1, 0});
  EXPECT_EQ(vec3::INVALID, vec3::INVALID);  // usable as a "none" marker in comparisons
  EXPECT_EQ(cross(vec3::LEFT, vec3::UP), vec3::FORWARD);
}

}  // namespace
