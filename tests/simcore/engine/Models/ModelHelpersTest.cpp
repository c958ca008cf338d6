#include <gtest/gtest.h>

#include "simcore/engine/Models/HashBuilder.h"
#include "simcore/engine/Models/JoinStrings.h"

namespace {

TEST(JoinStrings, SeparatorOnlyBetweenNeighbours) {
  kvl::vector<kvl::string_base<char>> items;
  const kvl::string_base<char> sep(", ");
  EXPECT_STREQ(MED::join_strings(items, sep).c_str(), "");
  items.push_back(kvl::string_base<char>("a"));
  EXPECT_STREQ(MED::join_strings(items, sep).c_str(), "a");
  items.push_back(kvl::string_base<char>("b"));
  items.push_back(kvl::string_base<char>(""));
  EXPECT_STREQ(MED::join_strings(items, sep).c_str(), "a, b, ");
}

TEST(HashBuilder, DigestOfDigestsAndUpperCaseHexNumbers) {
  MED::CHashBuilder single;
  single.add(255u);
  EXPECT_STREQ(single.hashCode().c_str(), "b3391da2999c2f34f0786d7a062adc82");

  MED::CHashBuilder mixed;
  mixed.add(kvl::string_const<char>("abc"));
  mixed.add(0);
  mixed.add(-1);
  EXPECT_STREQ(mixed.hashCode().c_str(), "ae94d175c2d6bfbd919520fc816e56c7");
  // Reading the code does not change the accumulated text.
  EXPECT_STREQ(mixed.hashCode().c_str(), "ae94d175c2d6bfbd919520fc816e56c7");
}

}  // namespace
