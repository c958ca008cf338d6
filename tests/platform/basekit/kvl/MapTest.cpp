#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/kvl/map.h"
#include "platform/basekit/kvl/set.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace {

TEST(MapTest, SubscriptOnEmptyMapCreatesZeroedRoot) {
  kvl::map<std::uint32_t, std::uint64_t> m;
  std::uint64_t& value = m[42];
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(m.size(), 1u);
  ASSERT_NE(m.root(), nullptr);
  value = 7;
  // The second call finds the same element and adds nothing.
  EXPECT_EQ(&m[42], &value);
  EXPECT_EQ(m.size(), 1u);
  EXPECT_EQ(m[42], 7u);
}

TEST(MapTest, SubscriptZeroesPointerValues) {
  kvl::map<const void*, int*> m;
  int x = 0;
  m[&x];
  m[nullptr];
  EXPECT_EQ(m.size(), 2u);
  for (auto& e : m) EXPECT_EQ(e.second, nullptr);
  EXPECT_EQ(m.begin()->first, nullptr);  // pointers order as unsigned addresses
}

TEST(MapTest, InsertReportsExistingKeyWithoutReplacing) {
  kvl::map<int, int> m;
  auto [first, added] = m.insert({1, 10});
  EXPECT_TRUE(added);
  auto [again, addedAgain] = m.insert({1, 20});
  EXPECT_FALSE(addedAgain);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->second, 10);
}

TEST(MapTest, MovedFromMapIsEmptyAndReusable) {
  kvl::map<int, int> a;
  for (int k = 0; k < 5; ++k) a[k] = k;
  kvl::map<int, int> b(std::move(a));
  EXPECT_EQ(b.size(), 5u);
  EXPECT_EQ(a.size(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(a.root(), nullptr);
  a[3] = 1;
  EXPECT_EQ(a.size(), 1u);
}

TEST(MapTest, StringValuesAndKeysAreBuiltAndReleased) {
  kvl::map<std::uint32_t, kvl::string_base<char>> names;
  EXPECT_EQ(names[3].length(), 0u);  // starts as the empty string
  names[3] = "a text longer than the inline characters";
  names[1] = "b";
  kvl::map<std::uint32_t, kvl::string_base<char>> copy;
  copy[9] = "replaced by the assignment, and released";
  copy = names;
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_TRUE(copy[3] == "a text longer than the inline characters");
  names.clear();
  EXPECT_TRUE(copy[1] == "b");  // the copy owns its own texts

  kvl::set<kvl::string_base<char>> set;
  for (const char* s : {"pear", "apple", "fig", "apple"}) set.insert(kvl::string_base<char>(s));
  std::vector<std::string> order;
  for (const auto& s : set) order.push_back(s.c_str());
  EXPECT_EQ(order, (std::vector<std::string>{"apple", "fig", "pear"}));
}

TEST(MapTest, VectorValueStartsEmptyWithItsOwner) {
  using Slots = kvl::vectorm<11, std::uint64_t, kvl::vector_allocators::heap_allocator<std::uint64_t>, 1>;
  kvl::map<std::uint64_t, Slots> m;
  Slots& v = m[5];
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(v.mem_owner(), 11);
  for (std::uint64_t i = 0; i < 10; ++i) v.push_back(i);
  // Other inserts never move an element: the inline vector's self pointer stays valid.
  for (std::uint64_t k = 0; k < 50; ++k) m[k + 100];
  EXPECT_EQ(m[5].size(), 10u);
  EXPECT_EQ(&m[5], &v);
}

TEST(MapTest, StringPointerKeysOrderByText) {
  const kvl::string_base<char> b("beta"), a("alpha"), a2("alpha"), c("gamma");
  kvl::map<const kvl::string_base<char>*, std::uint64_t> m;
  m[&b] = 2;
  m[&c] = 3;
  m[&a] = 1;
  std::vector<std::uint64_t> order;
  for (auto& e : m) order.push_back(e.second);
  EXPECT_EQ(order, (std::vector<std::uint64_t>{1, 2, 3}));
  // Another string with the same text is the same key.
  EXPECT_EQ(m.find(&a2)->second, 1u);
  EXPECT_EQ(m.insert({&a2, 9}).second, false);
}

}  // namespace
