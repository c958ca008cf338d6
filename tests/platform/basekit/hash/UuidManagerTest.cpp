#include <gtest/gtest.h>

#include <set>

#include "platform/basekit/hash/UuidManager.h"

namespace {

TEST(UuidManager, IdsAreNonZeroAndDistinct) {
  std::set<std::uint64_t> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t id = g_UuidManager.GenerateUuid();
    ASSERT_NE(id, 0u);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
