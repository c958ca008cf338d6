#include <gtest/gtest.h>

#include "platform/basekit/hash/Guid.h"

namespace {

TEST(GuidText, RoundTripsAndRejectsBadText) {
  struct Case { const char* text; std::uint64_t want; };
  constexpr Case kCases[] = {{"0x00000000000000FF", 0xFF},    {"ff", 0xFF},
                             {"0XFFFFFFFFFFFFFFFF", guid::kNone}, {"", guid::kNone},
                             {"0x", guid::kNone},              {"12g4", guid::kNone},
                             {"11112222333344445", guid::kNone}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(guid::FromString(c.text), c.want);
  }
  EXPECT_EQ(guid::FromString(nullptr), guid::kNone);
  EXPECT_STREQ(guid::ToString(255).c_str(), "0x00000000000000FF");
  EXPECT_EQ(guid::FromString(guid::ToString(0x0123456789ABCDEFull).c_str()), 0x0123456789ABCDEFull);
}

}  // namespace
