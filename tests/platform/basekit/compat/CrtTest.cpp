#include "platform/basekit/compat/Crt.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

int SignOf(int v) { return (v > 0) - (v < 0); }

struct CompareCase {
  const char* name;
  const char* a;
  const char* b;
  int sign;
};

constexpr CompareCase kIcmpCases[] = {
    {"equal", "abc", "abc", 0},
    {"case_only", "Main", "mAIN", 0},
    {"shorter_first", "abc", "abcd", -1},
    {"longer_first", "abcd", "ABC", 1},
    {"letter_order", "apple", "Banana", -1},
    // Both sides fold to lower case, so '_' (0x5F) sorts before letters, as on Windows.
    {"underscore_before_letters", "a_", "aZ", -1},
    {"high_byte_unsigned", "\xE9", "a", 1},
    {"empty", "", "", 0},
};

TEST(CrtStricmp, Table) {
  for (const CompareCase& c : kIcmpCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SignOf(crt::_stricmp(c.a, c.b)), c.sign);
  }
}

TEST(CrtStrnicmp, StopsAtCountOrTerminator) {
  EXPECT_EQ(crt::_strnicmp("GroupA", "groupB", 5), 0);
  EXPECT_LT(crt::_strnicmp("GroupA", "groupB", 6), 0);
  EXPECT_EQ(crt::_strnicmp("abc", "xyz", 0), 0);
  EXPECT_LT(crt::_strnicmp("ab", "abc", 10), 0);
  EXPECT_EQ(crt::_strnicmp("AB", "ab", 10), 0);
}

TEST(CrtStrlwr, LowersInPlaceAndRejectsBadBuffers) {
  char text[] = "Hello_World\xC4";
  EXPECT_EQ(crt::_strlwr_s(text, sizeof(text)), 0);
  EXPECT_STREQ(text, "hello_world\xC4");

  char unterminated[4] = {'A', 'B', 'C', 'D'};
  EXPECT_EQ(crt::_strlwr_s(unterminated, sizeof(unterminated)), EINVAL);
  EXPECT_EQ(unterminated[0], '\0');

  EXPECT_EQ(crt::_strlwr_s(nullptr, 8), EINVAL);
  char exact[] = "AB";  // size counts the terminator
  EXPECT_EQ(crt::_strlwr_s(exact, 3), 0);
  EXPECT_STREQ(exact, "ab");
}

}  // namespace
