#include "platform/basekit/kvl/rotate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct RotateCase {
  const char* name;
  std::vector<int> input;
  int middle;
  std::vector<int> want;
  int wantResult;
};
}  // namespace

TEST(KvlRotate, Cases) {
  const RotateCase cases[] = {
      {"empty_first_part", {1, 2, 3}, 0, {1, 2, 3}, 0},
      {"empty_second_part", {1, 2, 3}, 3, {1, 2, 3}, 0},
      {"equal_halves", {1, 2, 3, 4}, 2, {3, 4, 1, 2}, 2},
      {"gcd_two", {1, 2, 3, 4, 5, 6}, 4, {5, 6, 1, 2, 3, 4}, 2},
      {"coprime", {1, 2, 3, 4, 5}, 2, {3, 4, 5, 1, 2}, 3},
      {"one_element", {9}, 1, {9}, 0},
      {"gcd_three", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, {4, 5, 6, 7, 8, 9, 1, 2, 3}, 6},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> v = c.input;
    int* result = kvl::rotate(v.data(), v.data() + c.middle, v.data() + v.size());
    EXPECT_EQ(v, c.want);
    EXPECT_EQ(result - v.data(), c.wantResult);
  }
}

namespace {
int g_RotateAssigns = 0;
struct CountedAssign {
  int v = 0;
  CountedAssign() = default;
  CountedAssign(const CountedAssign&) = default;
  CountedAssign& operator=(const CountedAssign& o) {
    v = o.v;
    ++g_RotateAssigns;
    return *this;
  }
};
}  // namespace

TEST(KvlRotate, EveryElementMovedOnce) {
  std::vector<CountedAssign> v(6);
  for (int i = 0; i < 6; ++i) v[i].v = i;
  g_RotateAssigns = 0;
  kvl::rotate(v.data(), v.data() + 4, v.data() + 6);  // two cycles of three
  EXPECT_EQ(g_RotateAssigns, 6);
  EXPECT_EQ(v[0].v, 4);
  EXPECT_EQ(v[5].v, 3);
}
