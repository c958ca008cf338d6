#include "simcore/engine/GameTools/CCmdLineMatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CmdLineMatcherTest, MatchesByPrefixIgnoringCase) {
  const std::vector<const char*> args = {"game", "-LogFile", "-level=town", "-name= spaced", "-empty="};
  CCmdLineMatcher matcher(args);
  struct Case {
    const char* name;
    bool found;
    const char* value;  // null: none
  };
  const Case kCases[] = {
      {"-log", true, nullptr},       // prefix of "-LogFile"
      {"-level=", true, "town"},     //
      {"-LEVEL=", true, "town"},     //
      {"-name=", true, nullptr},     // a space after the name gives no value
      {"-empty=", true, nullptr},    // nothing after the name
      {"-missing", false, nullptr},  //
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(matcher.IsArgument(c.name), c.found);
    if (c.value)
      EXPECT_STREQ(matcher.ArgumentValue(), c.value);
    else
      EXPECT_EQ(matcher.ArgumentValue(), nullptr);
  }
}

TEST(CmdLineMatcherTest, EmptyNameKeepsTheLastValue) {
  const std::vector<const char*> args = {"-level=town"};
  CCmdLineMatcher matcher(args);
  ASSERT_TRUE(matcher.IsArgument("-level="));
  EXPECT_FALSE(matcher.IsArgument(""));
  EXPECT_FALSE(matcher.IsArgument(nullptr));
  EXPECT_STREQ(matcher.ArgumentValue(), "town");
}

}  // namespace
