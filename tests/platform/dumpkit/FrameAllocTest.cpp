#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/basekit/kvl/frame_allocator.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/dumpkit/DumpKit.h"

namespace {
class FrameAllocTest : public ::testing::Test {
 protected:
  void SetUp() override { doDavavOziziDozur(); }
  void TearDown() override { doDavavOziziDozur(); }
};
}  // namespace

TEST_F(FrameAllocTest, AlignmentAndDistinctBlocks) {
  for (std::size_t align : {1u, 4u, 8u, 16u, 64u, 256u}) {
    SCOPED_TRACE(align);
    void* a = mdFrameAlloc(3, align);
    void* b = mdFrameAlloc(0, align);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % align, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % align, 0u);
    EXPECT_NE(a, b);
  }
}

TEST_F(FrameAllocTest, LargeBlocksAndManySmallOnes) {
  auto* big = static_cast<unsigned char*>(mdFrameAlloc(1 << 20, 16));
  std::memset(big, 1, 1 << 20);
  for (int i = 0; i < 10000; ++i) {
    auto* p = static_cast<unsigned char*>(mdFrameAlloc(24, 8));
    std::memset(p, 2, 24);
  }
  EXPECT_EQ(big[(1 << 20) - 1], 1);
}

TEST_F(FrameAllocTest, ReallocGrowsNewestInPlaceAndCopiesOthers) {
  auto* a = static_cast<char*>(mdFrameAlloc(8, 8));
  std::memcpy(a, "abcdefg", 8);
  auto* grown = static_cast<char*>(mdFrameRealloc(a, 8, 64, 8));
  EXPECT_EQ(grown, a);
  void* other = mdFrameAlloc(8, 8);
  (void)other;
  auto* moved = static_cast<char*>(mdFrameRealloc(grown, 64, 128, 8));
  EXPECT_NE(moved, grown);
  EXPECT_STREQ(moved, "abcdefg");
  EXPECT_EQ(mdFrameRealloc(moved, 128, 16, 8), moved);
  EXPECT_NE(mdFrameRealloc(nullptr, 0, 16, 8), nullptr);
}

TEST_F(FrameAllocTest, ResetReusesTheArena) {
  void* first = mdFrameAlloc(32, 16);
  doDavavOziziDozur();
  EXPECT_EQ(mdFrameAlloc(32, 16), first);
}

TEST_F(FrameAllocTest, ThreadsHaveTheirOwnArena) {
  void* mine = mdFrameAlloc(16, 16);
  void* theirs = nullptr;
  std::thread t([&] {
    theirs = mdFrameAlloc(16, 16);
    doDavavOziziDozur();
  });
  t.join();
  EXPECT_NE(mine, theirs);
  EXPECT_NE(mdFrameAlloc(16, 16), mine) << "the other thread's reset left ours alone";
}

TEST_F(FrameAllocTest, FrameVectorGrowsWithoutFreeing) {
  kvl::vector<std::uint64_t, kvl::vector_allocators::frame_allocator<std::uint64_t>, 1> v;
  for (std::uint64_t i = 0; i < 1000; ++i) v.push_back(i);
  EXPECT_TRUE(v.is_dynamic());
  for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_EQ(v[i], i);
  kvl::vector<std::uint64_t, kvl::vector_allocators::frame_allocator<std::uint64_t>, 1> copy(v);
  EXPECT_EQ(copy.size(), 1000u);
  v.destroy();
  copy.destroy();
}
