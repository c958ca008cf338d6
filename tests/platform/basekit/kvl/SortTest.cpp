#include "platform/basekit/kvl/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/basekit/compat/Rand.h"
#include "platform/basekit/kvl/pair.h"

namespace {

int g_LessCalls = 0;
bool CountingLess(int a, int b) {
  ++g_LessCalls;
  return a < b;
}

std::vector<int> RandomInts(int count, int range, unsigned seed) {
  crt::srand(seed);
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(crt::rand() % range);
  return v;
}

struct SortCase {
  const char* name;
  std::vector<int> input;
};

}  // namespace

TEST(KvlSort, SortsAllShapes) {
  std::vector<int> ascending, descending, sawtooth;
  for (int i = 0; i < 500; ++i) {
    ascending.push_back(i);
    descending.push_back(500 - i);
    sawtooth.push_back(i % 17);
  }
  const SortCase cases[] = {
      {"random_wide", RandomInts(1000, 1 << 30, 1)},
      {"random_many_duplicates", RandomInts(1000, 5, 2)},
      {"all_equal", std::vector<int>(300, 4)},
      {"ascending", ascending},
      {"descending", descending},
      {"sawtooth", sawtooth},
      {"exactly_32", RandomInts(32, 100, 3)},
      {"exactly_33", RandomInts(33, 100, 4)},
      {"ninther_boundary_42", RandomInts(42, 100, 5)},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> v = c.input;
    kvl::sort(v.data(), v.data() + v.size(), CountingLess);
    std::vector<int> want = c.input;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(v, want);
  }
}

TEST(KvlSort, TinyRangesCallNoComparison) {
  std::vector<int> v = {5};
  g_LessCalls = 0;
  kvl::sort(v.data(), v.data(), CountingLess);
  kvl::sort(v.data(), v.data() + 1, CountingLess);
  EXPECT_EQ(g_LessCalls, 0);
}

TEST(KvlSort, MedianOfThreeAlwaysComparesThreeTimes) {
  int a = 1, b = 2, c = 3;
  g_LessCalls = 0;
  kvl::median_of_three(&a, &b, &c, CountingLess);
  EXPECT_EQ(g_LessCalls, 3);
  int x = 3, y = 1, z = 2;
  kvl::median_of_three(&x, &y, &z, CountingLess);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 3);
}

TEST(KvlSort, PartitionOfEqualElementsCoversTheRange) {
  std::vector<int> v(40, 7);
  auto run = kvl::partition_three_way(v.data(), v.data() + v.size(), CountingLess);
  EXPECT_EQ(run.first, v.data());
  EXPECT_EQ(run.second, v.data() + v.size());
}

TEST(KvlSort, PartitionSeparatesAroundPivot) {
  std::vector<int> v = RandomInts(200, 10, 6);
  auto run = kvl::partition_three_way(v.data(), v.data() + v.size(), CountingLess);
  ASSERT_LT(run.first, run.second);
  const int pivot = *run.first;
  for (int* p = v.data(); p < run.first; ++p) EXPECT_LT(*p, pivot);
  for (int* p = run.first; p < run.second; ++p) EXPECT_EQ(*p, pivot);
  for (int* p = run.second; p < v.data() + v.size(); ++p) EXPECT_GT(*p, pivot);
}

TEST(KvlSort, ThirtyTwoElementsUseInsertionSortOnly) {
  // Insertion sort of already sorted input compares each neighbour pair once.
  std::vector<int> v(32);
  for (int i = 0; i < 32; ++i) v[i] = i;
  g_LessCalls = 0;
  kvl::sort(v.data(), v.data() + 32, CountingLess);
  EXPECT_EQ(g_LessCalls, 31);
  v.push_back(32);
  g_LessCalls = 0;
  kvl::sort(v.data(), v.data() + 33, CountingLess);
  EXPECT_GT(g_LessCalls, 32) << "33 elements take a partition step first";
}

TEST(KvlSort, DescendingPairsByFloat) {
  using Entry = kvl::pair<void*, float>;
  std::vector<Entry> v = {{nullptr, 1.f}, {nullptr, 3.f}, {nullptr, 2.f}};
  kvl::sort(v.data(), v.data() + v.size(), [](Entry a, Entry b) { return a.second > b.second; });
  EXPECT_EQ(v[0].second, 3.f);
  EXPECT_EQ(v[2].second, 1.f);
}

TEST(KvlSort, NamedInstances) {
  std::vector<unsigned> u = {4000000000u, 1u, 7u};
  kvl::sort_u32(u.data(), u.data() + u.size());
  EXPECT_EQ(u, (std::vector<unsigned>{1u, 7u, 4000000000u}));

  int cells[3] = {0, 0, 0};
  std::vector<int*> p = {&cells[2], &cells[0], &cells[1]};
  kvl::sort_pointers<int>(p.data(), p.data() + p.size(), [](int* a, int* b) { return a < b; });
  EXPECT_EQ(p, (std::vector<int*>{&cells[0], &cells[1], &cells[2]}));
}

TEST(KvlSortUnique, DropsDuplicatesKeepsCapacity) {
  using Pair = kvl::pair<std::uint32_t, std::uint32_t>;
  kvl::vector<Pair> v(EMem::MEM_DEFAULT, {{1, 2}, {0, 5}, {1, 2}, {1, 3}});
  const unsigned cap = v.capacity();
  kvl::sort_unique(v);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], (Pair{0, 5}));
  EXPECT_EQ(v[1], (Pair{1, 2}));
  EXPECT_EQ(v[2], (Pair{1, 3}));
  EXPECT_EQ(v.capacity(), cap);
}

TEST(KvlSortUnique, WithoutDuplicatesOnlySorts) {
  kvl::vector<int, kvl::vector_allocators::heap_allocator<int>, 2> v(EMem::MEM_DEFAULT, {3, 1, 2});
  kvl::sort_unique(v);
  EXPECT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[2], 3);

  kvl::vector<int> many(EMem::MEM_DEFAULT, {5, 5, 5, 1, 1, 9});
  kvl::sort_unique(many);
  ASSERT_EQ(many.size(), 3u);
  EXPECT_EQ(many[0], 1);
  EXPECT_EQ(many[1], 5);
  EXPECT_EQ(many[2], 9);
}
