#include <gtest/gtest.h>

#include <cstdint>

#include "platform/basekit/kvl/flat_map_base.h"
#include "platform/basekit/kvl/flat_set_base.h"

namespace {
using U32Map = kvl::flat_map_base<std::uint32_t, std::uint64_t>;
using IntMap = kvl::flat_map_base<int, int>;
struct Motion {};
using PtrSet = kvl::flat_set_base<Motion*, kvl::vector<Motion*, kvl::vector_allocators::heap_allocator<Motion*>, 4>>;
}  // namespace

TEST(KvlFlatMap, EmptyMap) {
  U32Map m;
  EXPECT_EQ(m.find(3), m.end());
  std::uint64_t out = 77;
  EXPECT_FALSE(m.try_get(3, out));
  EXPECT_EQ(out, 77u);
  auto r = m.insert({3, 30});
  EXPECT_TRUE(r.second);
  EXPECT_EQ(r.first, m.begin());
  EXPECT_EQ(m.size(), 1u);
}

TEST(KvlFlatMap, OrderAndEnds) {
  U32Map m;
  for (std::uint32_t k : {50u, 10u, 4294967295u, 1u, 30u}) m.insert({k, k * 2ull});
  for (auto it = m.begin() + 1; it < m.end(); ++it) EXPECT_LT((it - 1)->first, it->first);
  EXPECT_EQ(m.begin()->first, 1u);
  EXPECT_EQ((m.end() - 1)->first, 4294967295u) << "unsigned keys order 1 before 0xFFFFFFFF";
  EXPECT_EQ(m.find(0), m.end());
  EXPECT_EQ(m.find(4294967294u), m.end());
  EXPECT_EQ(m.find(31), m.end());
  std::uint64_t out = 0;
  EXPECT_TRUE(m.try_get(30, out));
  EXPECT_EQ(out, 60u);

  IntMap s;
  s.insert({1, 0});
  s.insert({-1, 0});
  EXPECT_EQ(s.begin()->first, -1) << "signed keys order -1 first";
}

TEST(KvlFlatMap, InsertOfExistingKeyKeepsValue) {
  U32Map m;
  m.insert({5, 1});
  auto r = m.insert({5, 2});
  EXPECT_FALSE(r.second);
  EXPECT_EQ(r.first->second, 1u);
  EXPECT_EQ(m.size(), 1u);
}

TEST(KvlFlatMap, SubscriptInsertsDefault) {
  IntMap m;
  m[4] += 3;
  m[2] = 9;
  EXPECT_EQ(m[4], 3);
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m.begin()->first, 2);
}

TEST(KvlFlatMap, Erase) {
  IntMap m;
  for (int k : {3, 1, 2}) m.insert({k, k});
  EXPECT_TRUE(m.erase(2));
  EXPECT_FALSE(m.erase(2));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.begin()[0].first, 1);
  EXPECT_EQ(m.begin()[1].first, 3);
}

TEST(KvlFlatSet, PointerKeys) {
  Motion objects[2];
  Motion* p1 = &objects[0];
  Motion* p2 = &objects[1];
  PtrSet set;
  EXPECT_TRUE(set.insert(p2).second);
  EXPECT_TRUE(set.insert(p1).second);
  EXPECT_FALSE(set.insert(p2).second);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set.begin()[0], p1);
  EXPECT_EQ(set.begin()[1], p2);
  EXPECT_NE(set.find(p1), set.end());
  EXPECT_TRUE(set.erase(p1));
  EXPECT_EQ(set.find(p1), set.end());
}

TEST(KvlFlatSet, SequenceInsertSkipsRepeats) {
  kvl::flat_set_base<int> set;
  const int keys[] = {5, 3, 5, 9, 3, 1};
  set.insert(keys, 6);
  ASSERT_EQ(set.size(), 4u);
  EXPECT_EQ(set.begin()[0], 1);
  EXPECT_EQ(set.begin()[3], 9);
  set.insert(set.begin(), set.size());  // own keys: nothing new
  EXPECT_EQ(set.size(), 4u);
}
