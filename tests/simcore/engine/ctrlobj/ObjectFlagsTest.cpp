#include <gtest/gtest.h>

#include "simcore/engine/ctrlobj/COFlags.h"
#include "simcore/engine/ctrlobj/EdDataFlags.h"

namespace {

TEST(ObjectFlags, CoFlagsText) {
  struct Case {
    std::uint32_t value;
    const char* text;
  };
  constexpr Case kCases[] = {{0, "NO_FLAGS"},           {0x1, "OCCLUDER"},          {0x3, "ERROR"},
                             {0x2000, "FXPARTICLE_COLLISION"}, {0x80000000u, "WATER_CURRENT"},
                             {0x42002068, "ERROR"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_STREQ(COFlags::to_string(static_cast<COFlags::TYPE>(c.value)), c.text);
  }
  EXPECT_EQ(COFlags::from_string("renderable"), COFlags::RENDERABLE);
  EXPECT_EQ(COFlags::from_string("NO_FLAGS"), 0u);
  EXPECT_EQ(COFlags::from_string("BOGUS"), 0u);
  EXPECT_EQ(COFlags::from_string(nullptr), 0u);
  for (int bit = 0; bit < 32; ++bit) {
    const auto v = static_cast<COFlags::TYPE>(1u << bit);
    EXPECT_EQ(COFlags::from_string(COFlags::to_string(v)), v) << bit;
  }
}

TEST(ObjectFlags, EdDataFlagsText) {
  EXPECT_STREQ(EdDataFlags::to_string(0x3), "");
  EXPECT_STREQ(EdDataFlags::to_string(0), "");
  EXPECT_STREQ(EdDataFlags::to_string(0x2000000), "");
  EXPECT_STREQ(EdDataFlags::to_string(0x20000), "EDDATA_MATRIX_LOCKED");
  EXPECT_EQ(EdDataFlags::from_string("eddata_hidden"), 0x8u);
  EXPECT_EQ(EdDataFlags::from_string(nullptr), 0u);
  EXPECT_EQ(EdDataFlags::from_string(""), 0u);
  for (int bit = 0; bit < 32; ++bit) {
    if (bit == 25) continue;
    EXPECT_EQ(EdDataFlags::from_string(EdDataFlags::to_string(1u << bit)), 1u << bit) << bit;
  }
}

}  // namespace
