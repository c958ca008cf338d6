#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Core/Memory.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::memory::Category;
namespace impl = cbs::memory::impl;

TEST(CbsMemory, EveryCategoryAllocatesReallocatesAndFrees) {
  for (int c = 0; c < cbs::memory::kCategoryCount; ++c) {
    SCOPED_TRACE(c);
    const Category category = static_cast<Category>(c);
    auto* bytes = static_cast<unsigned char*>(impl::Reallocate(category, nullptr, 8));  // null allocates
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(i + c);
    bytes = static_cast<unsigned char*>(impl::Reallocate(category, bytes, 4096));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], i + c);
    impl::Deallocate(category, bytes);
  }
}

TEST(CbsMemory, VectorAllocatorUsesItsCategory) {
  cbs::memory::VectorAllocator<unsigned int, cbs::memory::kPersistentStorage> alloc;
  unsigned int* p = alloc.allocate(EMem::MEM_UNKNOWN, 3);
  p[0] = 1;
  p[2] = 3;
  p = alloc.reallocate(EMem::MEM_UNKNOWN, p, 3, 100);
  EXPECT_EQ(p[2], 3u);
  // Freed through the category it came from; another category refuses it (fatal below).
  alloc.deallocate(p, 100);
}

TEST(CbsMemory, OrderedMapsKeepTheirNodesInTheCallCategory) {
  using Node = std::pair<const int, int>;
  std::map<int, int, std::less<int>, cbs::memory::LegacyAllocator<cbs::memory::kCalls, Node>> calls;
  for (int i = 0; i < 100; ++i) calls[99 - i] = i;
  EXPECT_EQ(calls.begin()->second, 99);
  calls.erase(calls.begin(), calls.find(50));
  EXPECT_EQ(calls.size(), 50u);
  // The allocator hands out call blocks: the call category takes one back.
  cbs::memory::LegacyAllocator<cbs::memory::kCalls, Node> alloc;
  Node* node = alloc.allocate(1);
  impl::Deallocate(cbs::memory::kCalls, node);
}

TEST(CbsMemory, DeferredCallNodesComeFromTheCallCategory) {
  qe::test::FatalThrows fatal;
  void* node = cbs::CEntity::ICall::operator new(32);
  EXPECT_NO_THROW(impl::Deallocate(cbs::memory::kCalls, node));
}

TEST(CbsMemory, LongPrefabIdPathsLiveInThePathCategory) {
  cbs::CPcidPath path;
  for (std::uint32_t id = 1; id <= 40; ++id) path += cbs::pcid_t(id);  // grows its block several times
  cbs::CPcidPath copy(path);
  ASSERT_EQ(copy.Length(), 40u);
  EXPECT_EQ(copy[39], cbs::pcid_t(40));
  EXPECT_TRUE(copy == path);
  path = cbs::CPcidPath();  // the old block goes back to its category without a fatal error
  EXPECT_EQ(copy[0], cbs::pcid_t(1));
}

TEST(CbsMemory, BlockGivenToTheWrongCategoryIsFatal) {
  void* p = impl::Allocate(cbs::memory::kCalls, 32);
  {
    qe::test::FatalThrows fatal;
    qe::test::ExpectLog refused(core::logger::MessageSeverity::Error, 1);
    qe::test::ExpectLog failure(core::logger::MessageSeverity::Fatal, 1);
    EXPECT_THROW(impl::Deallocate(cbs::memory::kPcidPaths, p), qe::test::FatalError);
  }
  impl::Deallocate(cbs::memory::kCalls, p);
  qe::test::FatalThrows fatal;
  qe::test::ExpectLog failure(core::logger::MessageSeverity::Fatal, 1);
  EXPECT_THROW(impl::Allocate(static_cast<Category>(6), 8), qe::test::FatalError);
}

TEST(CbsMemory, CompactRunsOnEverySixteenthCall) {
  // Align with the cycle first: other tests in this binary may have called it.
  while (!impl::Compact()) {
  }
  for (int i = 1; i < 16; ++i) EXPECT_FALSE(impl::Compact()) << i;
  EXPECT_TRUE(impl::Compact());
  EXPECT_FALSE(impl::Compact());
}

TEST(CbsMemory, FixedCellsHoldTheirSize) {
  void* receiver = impl::AllocateMessageReceiver();
  void* set = impl::AllocateDynamicMessagePipeSet();
  std::memset(receiver, 0xAB, 24);
  std::memset(set, 0xCD, 56);
  impl::DeallocateMessageReceiver(receiver);
  impl::DeallocateDynamicMessagePipeSet(set);
  impl::Dump();
}

}  // namespace
