// Adding an element of the vector to itself while the storage moves: the value must be read
// before the old block is freed (the sanitizer build turns a stale read into a failure).
#include <gtest/gtest.h>

#include <string>

#include "platform/basekit/kvl/vector.h"
#include "tests/platform/basekit/kvl/VectorTestSupport.h"

using kvl::vector_allocators::heap_allocator;
using vectest::Values;

namespace {
using AliasInts1 = kvl::vector<int, heap_allocator<int>, 1>;
using AliasStrings0 = kvl::vector<std::string, heap_allocator<std::string>, 0>;

const std::string kAliasLongText(64, 'q');  // past the small-string buffer: lives on the heap
}  // namespace

TEST(KvlVectorAlias, PushBackOwnElementWhileLeavingInlineSlots) {
  AliasInts1 v;
  v.push_back(7);
  v.push_back(v[0]);
  EXPECT_EQ(Values(v), (std::vector<int>{7, 7}));
  v.push_back(v[1]);  // full heap block: grows
  EXPECT_EQ(Values(v), (std::vector<int>{7, 7, 7}));
}

TEST(KvlVectorAlias, PushBackOwnElementAcrossManyGrowths) {
  AliasStrings0 v;
  v.push_back(kAliasLongText);
  for (int i = 0; i < 40; ++i) v.push_back(v[static_cast<unsigned>(i) / 2]);
  for (unsigned i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], kAliasLongText);
  v.push_back(std::move(v[0]));
  EXPECT_EQ(v.back(), kAliasLongText);
}

TEST(KvlVectorAlias, InsertOwnElement) {
  AliasStrings0 v;
  v.push_back("a" + kAliasLongText);
  v.push_back("b" + kAliasLongText);
  v.push_back("c" + kAliasLongText);
  ASSERT_EQ(v.capacity(), 3u);
  v.insert(v.begin(), v[2]);  // grows and slides
  EXPECT_EQ(v[0], "c" + kAliasLongText);
  EXPECT_EQ(v[3], "c" + kAliasLongText);
  v.insert(v.begin() + 1, v[3], 5);
  ASSERT_EQ(v.size(), 9u);
  for (unsigned i = 1; i <= 5; ++i) EXPECT_EQ(v[i], "c" + kAliasLongText);
  EXPECT_EQ(v[6], "a" + kAliasLongText);
  v.insert(v.begin(), std::move(v[6]));
  EXPECT_EQ(v[0], "a" + kAliasLongText);
}

TEST(KvlVectorAlias, InsertOwnElementWithoutGrowthReadsTheOldValue) {
  AliasInts1 v;
  v.reserve(8);
  v.push_back(1);
  v.push_back(2);
  v.insert(v.begin(), v[0], 2);  // the slide moves the source before the fill
  EXPECT_EQ(Values(v), (std::vector<int>{1, 1, 1, 2}));
}

TEST(KvlVectorAlias, AppendOwnRange) {
  AliasStrings0 v;
  v.push_back("x" + kAliasLongText);
  v.push_back("y" + kAliasLongText);
  v.append(v.data(), v.size());
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[2], "x" + kAliasLongText);
  EXPECT_EQ(v[3], "y" + kAliasLongText);

  AliasInts1 ints;
  ints.push_back(3);
  ints.append(ints.data(), 1);
  ints.append(ints.data(), 2);
  EXPECT_EQ(Values(ints), (std::vector<int>{3, 3, 3, 3}));
}

TEST(KvlVectorAlias, RangeInsertOfOwnElements) {
  AliasStrings0 v;
  v.push_back("p" + kAliasLongText);
  v.push_back("q" + kAliasLongText);
  v.insert(v.begin() + 1, v.begin(), v.end());
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1], "p" + kAliasLongText);
  EXPECT_EQ(v[2], "q" + kAliasLongText);
  EXPECT_EQ(v[3], "q" + kAliasLongText);
}

TEST(KvlVectorAlias, ResizeWithOwnElement) {
  AliasStrings0 v;
  v.push_back(kAliasLongText);
  v.resize(6, v[0]);
  for (unsigned i = 0; i < 6; ++i) EXPECT_EQ(v[i], kAliasLongText);
}

TEST(KvlVectorAlias, RemoveOwnElementValue) {
  AliasInts1 v;
  for (int x : {5, 1, 5, 2, 5}) v.push_back(x);
  EXPECT_EQ(v.remove(v[0]), 3u);
  EXPECT_EQ(Values(v), (std::vector<int>{2, 1}));
}
