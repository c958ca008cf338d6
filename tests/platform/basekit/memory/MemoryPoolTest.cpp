#include "platform/basekit/memory/MemoryPool.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/basekit/kvl/vector.h"
#include "tests/support/ExpectLog.h"

namespace {

constexpr std::uint64_t kTagA = kernel::make_pool_tag("test!aaa");
constexpr std::uint64_t kTagB = kernel::make_pool_tag("test!bbb");

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kernel::pool_settings s;
    s.name = "Test Pool";
    s.size = 4096;
    ASSERT_EQ(kernel::pool_create(s, &m_Pool), kernel::POOL_OK);
  }
  void TearDown() override { EXPECT_EQ(kernel::pool_destroy(m_Pool), kernel::POOL_OK); }
  kernel::pool_descriptor* m_Pool = nullptr;
};

// The pool of the vectors in these tests.
struct TestVectorPool {
  static inline kernel::pool_descriptor* s_Pool = nullptr;
  static kernel::pool_descriptor* descriptor() { return s_Pool; }
};

}  // namespace

TEST(MemoryPoolTag, PacksFirstCharacterLowest) {
  EXPECT_EQ(kernel::make_pool_tag("cbs!ecls"), 0x736C636521736263ull);
}

TEST_F(PoolTest, AllocateReallocateDeallocate) {
  kernel::pool_allocation a;
  ASSERT_EQ(kernel::pool_allocate(m_Pool, 100, kTagA, &a), kernel::POOL_OK);
  ASSERT_NE(a.base, nullptr);
  EXPECT_EQ(a.size, 100u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.base) % 16, 0u);
  std::memset(a.base, 0x5A, 100);

  kernel::pool_allocation b;
  ASSERT_EQ(kernel::pool_reallocate(m_Pool, a.base, 300, kTagA, &b), kernel::POOL_OK);
  EXPECT_EQ(static_cast<unsigned char*>(b.base)[99], 0x5A);

  kernel::pool_usage usage;
  ASSERT_EQ(kernel::pool_query_memory_usage(m_Pool, &usage), kernel::POOL_OK);
  EXPECT_EQ(usage.blocks, 1u);
  EXPECT_EQ(usage.bytes, 300u);

  EXPECT_EQ(kernel::pool_deallocate(m_Pool, b.base, kTagA), kernel::POOL_OK);
  ASSERT_EQ(kernel::pool_query_memory_usage(m_Pool, &usage), kernel::POOL_OK);
  EXPECT_EQ(usage.blocks, 0u);
  EXPECT_EQ(usage.peak_bytes, 400u);
}

TEST_F(PoolTest, WrongTagOrForeignBlockIsRefused) {
  kernel::pool_allocation a;
  ASSERT_EQ(kernel::pool_allocate(m_Pool, 16, kTagA, &a), kernel::POOL_OK);
  int local = 0;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 3);
    EXPECT_EQ(kernel::pool_deallocate(m_Pool, a.base, kTagB), kernel::POOL_WRONG_TAG);
    EXPECT_EQ(kernel::pool_deallocate(m_Pool, &local, kTagA), kernel::POOL_UNKNOWN_BLOCK);
    kernel::pool_allocation b;
    EXPECT_EQ(kernel::pool_reallocate(m_Pool, a.base, 32, kTagB, &b), kernel::POOL_WRONG_TAG);
    EXPECT_EQ(b.base, nullptr);
  }
  EXPECT_EQ(kernel::pool_deallocate(m_Pool, a.base, kTagA), kernel::POOL_OK) << "still owned after refusals";
}

TEST_F(PoolTest, DestroyTakesRemainingBlocks) {
  kernel::pool_allocation a;
  ASSERT_EQ(kernel::pool_allocate(m_Pool, 64, kTagA, &a), kernel::POOL_OK);
  // TearDown destroys the pool with the block still taken: the sanitizer reports a leak otherwise.
}

TEST_F(PoolTest, VectorStorageFromPool) {
  TestVectorPool::s_Pool = m_Pool;
  {
    kvl::vector<void*, kvl::vector_allocators::memory_pool_allocator<void*, TestVectorPool>, 2> v;
    for (int i = 0; i < 20; ++i) v.push_back(&v);
    kernel::pool_usage usage;
    ASSERT_EQ(kernel::pool_query_memory_usage(m_Pool, &usage), kernel::POOL_OK);
    EXPECT_EQ(usage.blocks, 1u);
    EXPECT_EQ(usage.bytes, v.capacity() * sizeof(void*));
    EXPECT_EQ(v[19], &v);
    v.destroy();
    ASSERT_EQ(kernel::pool_query_memory_usage(m_Pool, &usage), kernel::POOL_OK);
    EXPECT_EQ(usage.blocks, 0u);
  }
  TestVectorPool::s_Pool = nullptr;
}

TEST(MemoryPool, NullArgumentsFailCleanly) {
  kernel::pool_allocation a;
  EXPECT_EQ(kernel::pool_allocate(nullptr, 8, kTagA, &a), kernel::POOL_INVALID_ARGUMENT);
  EXPECT_EQ(kernel::pool_destroy(nullptr), kernel::POOL_INVALID_ARGUMENT);
  EXPECT_EQ(kernel::pool_create(kernel::pool_settings{}, nullptr), kernel::POOL_INVALID_ARGUMENT);
}
