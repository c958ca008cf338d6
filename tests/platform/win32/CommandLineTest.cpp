#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/CommandLine.h"

namespace {

TEST(CommandLine, NamesThisProcess) {
  const char* line = GetCommandLineA();
  ASSERT_NE(line, nullptr);
  EXPECT_NE(std::strstr(line, "platform_win32_tests"), nullptr) << line;
}

TEST(CommandLine, TestHookReplacesAndRestores) {
  const std::string real = GetCommandLineA();
  win32::SetCommandLineForTest("qhost.exe /NoLightFX -threads=4");
  EXPECT_STREQ(GetCommandLineA(), "qhost.exe /NoLightFX -threads=4");
  EXPECT_NE(StrStrIA(GetCommandLineA(), "/nolightfx"), nullptr);
  EXPECT_EQ(StrStrIA(GetCommandLineA(), "/notexturestreaming"), nullptr);
  win32::SetCommandLineForTest(nullptr);
  EXPECT_EQ(GetCommandLineA(), real);
}

struct SearchCase {
  const char* name;
  const char* text;
  const char* search;
  int offset;  // -1: not found
};
constexpr SearchCase kSearches[] = {
    {"exact", "abc", "abc", 0},
    {"other_case", "Hello World", "WORLD", 6},
    {"first_of_several", "xAaAa", "aa", 1},
    {"longer_than_text", "abc", "abcd", -1},
    {"absent", "abc", "x", -1},
    {"empty_search", "abc", "", -1},
    {"empty_text", "", "a", -1},
    {"null_text", nullptr, "a", -1},
    {"null_search", "abc", nullptr, -1},
};

TEST(StrStrIA, FindsCaseInsensitively) {
  for (const SearchCase& c : kSearches) {
    SCOPED_TRACE(c.name);
    const char* found = StrStrIA(c.text, c.search);
    if (c.offset < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      EXPECT_EQ(found, c.text + c.offset);
    }
  }
}

}  // namespace
