#include "platform/basekit/kvl/vector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "tests/platform/basekit/kvl/VectorTestSupport.h"

using kvl::vector_allocators::heap_allocator;
using vectest::HeaderOwner;
using vectest::HeaderPointer;
using vectest::InlineMarker;
using vectest::Tracked;
using vectest::Values;

namespace {

using Ptrs1 = kvl::vector<void*, heap_allocator<void*>, 1>;
using Ints0 = kvl::vector<int, heap_allocator<int>, 0>;
using Ints2 = kvl::vector<int, heap_allocator<int>, 2>;
using Bytes8 = kvl::vector<unsigned char, heap_allocator<unsigned char>, 8>;
using Tracked2 = kvl::vector<Tracked, heap_allocator<Tracked>, 2>;
using Tracked0 = kvl::vector<Tracked, heap_allocator<Tracked>, 0>;

class TrackedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tracked::s_Live = 0;
    Tracked::s_Destroyed.clear();
  }
  void TearDown() override { EXPECT_EQ(Tracked::s_Live, 0) << "leaked or double-destroyed elements"; }
};

template <class V>
std::vector<unsigned> CapacitiesWhileFilling(unsigned count) {
  V v;
  std::vector<unsigned> caps;
  for (unsigned i = 0; i < count; ++i) {
    v.push_back(typename V::value_type{});
    if (caps.empty() || caps.back() != v.capacity()) caps.push_back(v.capacity());
  }
  return caps;
}

}  // namespace

TEST(KvlVector, LayoutOfEmptyInlineVector) {
  Ptrs1 v;
  EXPECT_EQ(HeaderOwner(v), 134u);
  EXPECT_EQ(InlineMarker(v), 1u);
  EXPECT_EQ(HeaderPointer(v), reinterpret_cast<const char*>(&v) + 8);
  EXPECT_TRUE(v.empty());
  EXPECT_FALSE(v.is_dynamic());
  EXPECT_EQ(v.capacity(), 1u);
}

TEST(KvlVector, EmptyWithoutInlineSlotsIsHeapModeWithoutStorage) {
  Ints0 v(EMem::MEM_NAVMESH_BUILD);
  EXPECT_EQ(vectest::HeaderWord(v), std::uint64_t{88} << 48);
  EXPECT_EQ(v.capacity(), 0u);
  EXPECT_TRUE(v.is_dynamic());
}

TEST(KvlVector, GrowthSequences) {
  const std::vector<unsigned> n0 = {1, 2, 3, 5, 8, 12, 18, 27, 41, 62, 93};
  const std::vector<unsigned> n1 = {1, 2, 3, 5, 8, 12, 18, 27, 41, 62, 93};
  EXPECT_EQ(CapacitiesWhileFilling<Ints0>(93), n0);
  EXPECT_EQ(CapacitiesWhileFilling<Ptrs1>(93), n1);
  EXPECT_EQ(CapacitiesWhileFilling<Ints2>(4), (std::vector<unsigned>{2, 3, 5}));
  EXPECT_EQ(CapacitiesWhileFilling<Bytes8>(13), (std::vector<unsigned>{8, 12, 18}));
  using U64x16 = kvl::vector<std::uint64_t, heap_allocator<std::uint64_t>, 16>;
  EXPECT_EQ(CapacitiesWhileFilling<U64x16>(17), (std::vector<unsigned>{16, 24}));
}

TEST(KvlVector, InlineSlotsThenHeapForGood) {
  Ints2 v;
  v.push_back(1);
  v.push_back(2);
  EXPECT_FALSE(v.is_dynamic());
  EXPECT_EQ(InlineMarker(v), 3u);
  EXPECT_EQ(HeaderPointer(v), reinterpret_cast<const char*>(&v) + 8);
  v.push_back(3);
  EXPECT_TRUE(v.is_dynamic());
  EXPECT_EQ(InlineMarker(v), 0u);
  EXPECT_EQ(v.capacity(), 3u);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3}));
  v.pop_back();
  v.pop_back();
  v.clear();
  EXPECT_TRUE(v.is_dynamic()) << "dropping to N or fewer elements stays in heap mode";
  v.push_back(7);
  EXPECT_TRUE(v.is_dynamic());
  v.destroy();
  EXPECT_FALSE(v.is_dynamic());
  EXPECT_EQ(v.capacity(), 2u);
}

TEST(KvlVector, ReleaseUnusedMemory) {
  Ptrs1 v;
  v.push_back(nullptr);
  v.push_back(nullptr);
  v.pop_back();
  v.release_unused_memory();
  EXPECT_TRUE(v.is_dynamic());
  EXPECT_EQ(v.capacity(), 1u);
  v.pop_back();
  v.release_unused_memory();
  EXPECT_FALSE(v.is_dynamic());
  EXPECT_EQ(InlineMarker(v), 1u);
}

TEST(KvlVector, OwnerAcrossCopyMoveDestroy) {
  Ints2 src(EMem::MEM_ONLINE);
  Ints2 target(EMem::MEM_GUI_VALUES);
  src.push_back(1);

  Ints2 copy(src);
  EXPECT_EQ(copy.mem_owner(), EMem::MEM_ONLINE);
  target = src;
  EXPECT_EQ(target.mem_owner(), EMem::MEM_GUI_VALUES) << "copy assignment keeps the target's owner";

  Ints2 inlineTarget(EMem::MEM_GUI_VALUES);
  inlineTarget = std::move(copy);  // inline source
  EXPECT_EQ(inlineTarget.mem_owner(), EMem::MEM_GUI_VALUES);
  EXPECT_EQ(copy.mem_owner(), EMem::MEM_ONLINE);

  Ints2 heapSrc(EMem::MEM_ONLINE, {1, 2, 3, 4});
  Ints2 heapTarget(EMem::MEM_GUI_VALUES);
  heapTarget = std::move(heapSrc);
  EXPECT_EQ(heapTarget.mem_owner(), EMem::MEM_ONLINE) << "a heap-mode move carries the owner";
  EXPECT_EQ(heapSrc.mem_owner(), EMem::MEM_ONLINE);

  heapTarget.destroy();
  EXPECT_EQ(heapTarget.mem_owner(), EMem::MEM_ONLINE);
  heapTarget.set_mem_owner(EMem::MEM_RTTI_FIELDS);
  EXPECT_EQ(HeaderOwner(heapTarget), 107u);
  EXPECT_EQ(InlineMarker(heapTarget), 1u);
}

TEST(KvlVector, MoveFromInlineRewritesPointer) {
  Ints2 a(EMem::MEM_ONLINE);
  a.push_back(5);
  Ints2 b(std::move(a));
  EXPECT_EQ(HeaderPointer(b), reinterpret_cast<const char*>(&b) + 8);
  EXPECT_TRUE(b.integrity_check());
  EXPECT_EQ(Values(b), std::vector<int>{5});
  EXPECT_EQ(b.mem_owner(), EMem::MEM_ONLINE);
  EXPECT_TRUE(a.empty());
  EXPECT_FALSE(a.is_dynamic());
}

TEST(KvlVector, MoveFromHeapLeavesSourceWithoutStorage) {
  Ptrs1 a;
  a.push_back(nullptr);
  a.push_back(nullptr);
  Ptrs1 b(std::move(a));
  EXPECT_EQ(b.size(), 2u);
  EXPECT_TRUE(a.is_dynamic()) << "not back to inline";
  EXPECT_EQ(a.capacity(), 0u);
  EXPECT_EQ(HeaderPointer(a), nullptr);
  a.push_back(nullptr);
  EXPECT_EQ(a.capacity(), 1u);
}

TEST(KvlVector, IntegrityCheckSeesCopiedBytes) {
  Ints2 v;
  v.push_back(1);
  alignas(Ints2) unsigned char raw[sizeof(Ints2)];
  std::memcpy(raw, static_cast<const void*>(&v), sizeof(Ints2));
  EXPECT_FALSE(std::launder(reinterpret_cast<Ints2*>(raw))->integrity_check());
  EXPECT_TRUE(v.integrity_check());
}

TEST(KvlVector, SwapInlineWithHeap) {
  Ints2 small(EMem::MEM_ONLINE);
  small.push_back(9);
  Ints2 big(EMem::MEM_GUI_VALUES, {1, 2, 3, 4});
  const int* block = big.data();
  small.swap(big);
  EXPECT_TRUE(small.is_dynamic());
  EXPECT_EQ(small.data(), block);
  EXPECT_EQ(small.mem_owner(), EMem::MEM_GUI_VALUES);
  EXPECT_EQ(Values(small), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(big.is_dynamic());
  EXPECT_TRUE(big.integrity_check());
  EXPECT_EQ(big.mem_owner(), EMem::MEM_ONLINE);
  EXPECT_EQ(Values(big), std::vector<int>{9});
}

TEST(KvlVector, RemovalForms) {
  Ints0 abc(EMem::MEM_DEFAULT, {1, 2, 3});
  Ints0 v = abc;
  EXPECT_TRUE(v.remove_at(0));
  EXPECT_EQ(Values(v), (std::vector<int>{3, 2}));
  v = abc;
  EXPECT_TRUE(v.remove_at_stable(0));
  EXPECT_EQ(Values(v), (std::vector<int>{2, 3}));
  v = abc;
  EXPECT_FALSE(v.remove_at(3));
  EXPECT_FALSE(v.remove_at_stable(3));
  EXPECT_EQ(v.size(), 3u);

  const Ints0 xyxzx(EMem::MEM_DEFAULT, {0, 1, 0, 2, 0});
  v = xyxzx;
  EXPECT_EQ(v.remove(0), 3u);
  EXPECT_EQ(Values(v), (std::vector<int>{2, 1}));
  v = xyxzx;
  EXPECT_EQ(v.remove_stable(0), 3);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2}));
  EXPECT_EQ(v.remove(42), 0u);
}

TEST(KvlVector, FrontOperations) {
  Ptrs1 empty;
  empty.pop_front();
  EXPECT_TRUE(empty.empty());

  Ints0 v(EMem::MEM_DEFAULT, {1, 2, 3});
  v.pop_front();
  EXPECT_EQ(Values(v), (std::vector<int>{2, 3}));
  v.push_front(4);
  EXPECT_EQ(Values(v), (std::vector<int>{4, 2, 3}));
  *v.push_front_new() = 0;
  EXPECT_EQ(Values(v), (std::vector<int>{0, 4, 2, 3}));
}

TEST(KvlVector, InsertEdges) {
  Ints0 v;
  const Ints0::iterator first = v.insert(v.end(), 5);
  EXPECT_EQ(first, v.begin());
  EXPECT_EQ(Values(v), std::vector<int>{5});
  auto pos = v.begin();
  EXPECT_EQ(v.insert(pos, 1, 0), pos);
  EXPECT_EQ(v.size(), 1u);
  v.insert(v.begin(), 2, 2);
  v.insert(v.end(), 3, 1);
  EXPECT_EQ(Values(v), (std::vector<int>{2, 2, 5, 3}));
  const int more[] = {8, 9};
  v.insert(v.begin() + 1, more, more + 2);
  EXPECT_EQ(Values(v), (std::vector<int>{2, 8, 9, 2, 5, 3}));
}

TEST(KvlVector, EraseForms) {
  Ints0 v(EMem::MEM_DEFAULT, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(v.erase(v.begin() + 1, v.begin() + 1), v.begin() + 1);
  EXPECT_EQ(v.size(), 6u);
  EXPECT_EQ(v.erase(Ints0::iterator(), v.end()).ptr(), nullptr);
  EXPECT_EQ(v.size(), 6u);
  v.erase(v.begin() + 1, v.begin() + 3);
  EXPECT_EQ(Values(v), (std::vector<int>{0, 3, 4, 5}));
  // Reverse range: from the last element down to, not including, element 1.
  auto last = v.rbegin() + 2;
  EXPECT_EQ(v.erase(v.rbegin(), last), last);
  EXPECT_EQ(Values(v), (std::vector<int>{0, 3}));
  EXPECT_EQ(v.erase(Ints0::reverse_iterator(), v.rend()).ptr(), nullptr);
  v.erase(v.rbegin(), v.rend());
  EXPECT_TRUE(v.empty());
}

TEST(KvlVector, SizingForms) {
  Ints0 v(EMem::MEM_DEFAULT, {1, 2, 3, 4, 5});
  v.setsize_ctorless(2);
  EXPECT_EQ(v.size(), 5u);
  v.resize_no_meminit(2);
  EXPECT_EQ(v.size(), 2u);
  v.resize(4);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 0, 0}));
  v.resize(6, 7);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 0, 0, 7, 7}));
  EXPECT_EQ(v.capacity(), 6u) << "resize reserves exactly";
  v.reserve(10);
  EXPECT_EQ(v.capacity(), 10u);
  v.reserve(3);
  EXPECT_EQ(v.capacity(), 10u);
}

TEST(KvlVector, AppendReturnsFirstIndex) {
  Ints2 v;
  const int src[] = {1, 2, 3};
  EXPECT_EQ(v.append(src, 3), 0u);
  EXPECT_EQ(v.capacity(), 3u);
  EXPECT_EQ(v.append(src, 1), 3u);
  EXPECT_EQ(Values(v), (std::vector<int>{1, 2, 3, 1}));
}

TEST(KvlVector, AttachAndDetach) {
  Ints2 v(EMem::MEM_ONLINE);
  int* block = static_cast<int*>(std::malloc(3 * sizeof(int)));
  block[0] = 1;
  block[1] = 2;
  block[2] = 3;
  v.attach(block, 3);
  EXPECT_TRUE(v.is_dynamic());
  EXPECT_EQ(v.size(), 3u);
  EXPECT_EQ(v.capacity(), 3u);
  EXPECT_EQ(v.mem_owner(), EMem::MEM_ONLINE);
  unsigned count = 0, cap = 0;
  int* out = v.detach(&count, &cap);
  EXPECT_EQ(out, block);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(cap, 3u);
  EXPECT_EQ(v.capacity(), 0u);
  std::free(out);

  Ints2 small;
  small.push_back(4);
  out = small.detach(&count, nullptr);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(out[0], 4);
  EXPECT_TRUE(small.empty());
  EXPECT_FALSE(small.is_dynamic());
  std::free(out);
}

TEST(KvlVector, FindAndEquality) {
  Ints0 a(EMem::MEM_DEFAULT, {1, 2, 3});
  Ints0 b(EMem::MEM_ONLINE, {1, 2, 3});
  EXPECT_EQ(a.find(2), a.begin() + 1);
  EXPECT_EQ(a.find(9), a.end());
  EXPECT_TRUE(a == b) << "owners do not take part in equality";
  b.push_back(4);
  EXPECT_TRUE(a != b);
  EXPECT_EQ(a.index_of(a.end()), 3u);
}

TEST(KvlVector, ReverseIteration) {
  Ints0 v(EMem::MEM_DEFAULT, {1, 2, 3});
  std::vector<int> seen;
  for (auto it = v.crbegin(); it != v.crend(); ++it) seen.push_back(*it);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(&*v.rbegin(), &v.back());
}

TEST(KvlVector, VectormOwners) {
  kvl::vectorm<65, int, heap_allocator<int>, 2> m;
  EXPECT_EQ(m.mem_owner(), EMem::MEM_GUI_VALUES);
  kvl::vectorm<65, int, heap_allocator<int>, 2> l = {1, 2, 3};
  EXPECT_EQ(l.mem_owner(), EMem::MEM_GUI_VALUES);
  EXPECT_EQ(l.capacity(), 3u);
  Ints2 plain(EMem::MEM_ONLINE, {4});
  kvl::vectorm<65, int, heap_allocator<int>, 2> fromPlain(plain);
  EXPECT_EQ(fromPlain.mem_owner(), EMem::MEM_ONLINE);
}

TEST_F(TrackedTest, ElementsWithDestructorsMoveAndDieOnce) {
  {
    Tracked2 v;
    for (int i = 1; i <= 5; ++i) v.push_back(Tracked(i));
    EXPECT_EQ(Tracked::s_Live, 5);
    Tracked2 copy(v);
    Tracked2 moved(std::move(copy));
    EXPECT_EQ(Values(moved), (std::vector<int>{1, 2, 3, 4, 5}));
    v.insert(v.begin() + 1, Tracked(9), 2);
    EXPECT_EQ(Values(v), (std::vector<int>{1, 9, 9, 2, 3, 4, 5}));
    v.erase(v.begin(), v.begin() + 3);
    EXPECT_EQ(Values(v), (std::vector<int>{2, 3, 4, 5}));
    v.pop_front();
    v.push_front(Tracked(0));
    EXPECT_EQ(Values(v), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(v.remove(Tracked(4)), 1u);
    EXPECT_EQ(Values(v), (std::vector<int>{0, 3, 5}));
    v.resize(6);
    v.resize(2);
    Tracked2 small;
    small.push_back(Tracked(8));
    small.swap(v);
    EXPECT_EQ(Values(small), (std::vector<int>{0, 3}));
    EXPECT_EQ(Values(v), (std::vector<int>{8}));
    EXPECT_TRUE(v.integrity_check());
  }
}

TEST_F(TrackedTest, ClearDestroysFromLastToFirst) {
  Tracked0 v;
  for (int i = 1; i <= 3; ++i) v.push_back(Tracked(i));
  Tracked::s_Destroyed.clear();
  v.clear();
  EXPECT_EQ(Tracked::s_Destroyed, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(v.capacity(), 3u);
}

TEST_F(TrackedTest, ResizeThenShrinkDestroysTheLastFirst) {
  Tracked0 v;
  v.resize(3);
  v[0] = Tracked(1);
  v[1] = Tracked(2);
  v[2] = Tracked(3);
  Tracked::s_Destroyed.clear();
  v.resize(1);
  EXPECT_EQ(Tracked::s_Destroyed, (std::vector<int>{3, 2}));
}

TEST(KvlVector, NestedVectorsRelocateThroughMoveConstructor) {
  using Inner = kvl::vector<int, heap_allocator<int>, 2>;
  kvl::vector<Inner, heap_allocator<Inner>, 0> outer;
  for (int i = 0; i < 10; ++i) {
    Inner in;
    in.push_back(i);
    outer.push_back(std::move(in));
  }
  for (unsigned i = 0; i < outer.size(); ++i) {
    EXPECT_TRUE(outer[i].integrity_check());
    EXPECT_EQ(outer[i][0], static_cast<int>(i));
  }
}

TEST(KvlVector, StringsSurviveGrowth) {
  kvl::vector<std::string, heap_allocator<std::string>, 1> v;
  for (int i = 0; i < 20; ++i) v.push_back(std::string(40, static_cast<char>('a' + i)));
  EXPECT_EQ(v[19], std::string(40, 't'));
  v.release_unused_memory();
  EXPECT_EQ(v.capacity(), 20u);
}
