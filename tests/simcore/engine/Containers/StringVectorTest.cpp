#include "simcore/engine/Containers/StringVectorInstances.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using StringList1 = kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>;
using StringList0 = kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 0>;

std::string StringText(const kvl::string_base<char>& s) { return std::string(s.data(), s.size()); }
const std::string kLongStringText(100, 'w');  // too long for the inline string form
}  // namespace

TEST(StringVector, ResizeMakesEmptyStringsAndShrinks) {
  StringList0 v;
  v.resize(3);
  ASSERT_EQ(v.size(), 3u);
  for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(v[i].size(), 0u);
  v[2] = kLongStringText.c_str();
  v.resize(1);
  EXPECT_EQ(v.size(), 1u);
  EXPECT_EQ(v.capacity(), 3u);
}

TEST(StringVector, GrowthRelocatesLongStrings) {
  StringList1 v;
  for (int i = 0; i < 30; ++i) v.push_back(kvl::string_base<char>((kLongStringText + std::to_string(i)).c_str()));
  for (int i = 0; i < 30; ++i) EXPECT_EQ(StringText(v[i]), kLongStringText + std::to_string(i));
  StringList1 copy(v);
  v.push_back(v[0]);  // an element of its own, while growing
  EXPECT_EQ(StringText(v.back()), kLongStringText + "0");
  v.insert(v.begin(), v[29], 3);
  EXPECT_EQ(StringText(v[0]), kLongStringText + "29");
  EXPECT_EQ(StringText(v[3]), kLongStringText + "0");
  EXPECT_EQ(copy.size(), 30u);
  v.remove_at_stable(0);
  v.erase(v.begin(), v.begin() + 2);
  EXPECT_EQ(StringText(v[0]), kLongStringText + "0");
}

TEST(StringVector, InlineStringElementMovesOut) {
  StringList1 v;
  v.push_back(kvl::string_base<char>("ab"));
  StringList1 moved(std::move(v));
  EXPECT_TRUE(moved.integrity_check());
  EXPECT_EQ(StringText(moved[0]), "ab");
  EXPECT_TRUE(v.empty());
}
