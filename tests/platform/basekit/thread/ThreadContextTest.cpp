#include <gtest/gtest.h>

#include <thread>

#include "platform/basekit/thread/ThreadContextData.h"

namespace {

struct ContextGuard {
  std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
  ~ContextGuard() { g_ThreadContextManager.SetThreadContext(saved); }
};

TEST(ThreadContext, ValueIsPerThreadAndStartsAtZero) {
  ContextGuard guard;
  g_ThreadContextManager.SetThreadContext(2);
  std::uint32_t other = 99;
  std::thread([&] { other = g_ThreadContextManager.GetThreadContext(); }).join();
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 2u);
}

TEST(ThreadContextData, RenderCopyCatchesUpAtSynchronisation) {
  ContextGuard guard;
  g_ThreadContextManager.Synchronize();
  CThreadContextData<int, 1, 0, 1, 0> data(5);
  g_ThreadContextManager.SetThreadContext(1);
  data.GetForWrite() = 7;
  data.GetForWrite() += 1;  // queued once however often it is written
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 1u);
  EXPECT_EQ(data.Get(), 8);
  g_ThreadContextManager.SetThreadContext(2);
  EXPECT_EQ(data.Get(), 5);

  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(data.Get(), 8);
  EXPECT_EQ(data.m_Registration.load(), CThreadContextManager::kNotRegistered);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 0u);
}

TEST(ThreadContextData, DyingNodeLeavesTheQueue) {
  g_ThreadContextManager.Synchronize();
  CThreadContextData<int, 1, 0, 1, 0> kept(1);
  {
    CThreadContextData<int, 1, 0, 1, 0> dying(1);
    dying.GetForWrite() = 2;
    kept.GetForWrite() = 3;
  }
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 1u);
  g_ThreadContextManager.Synchronize();  // must not touch the dead node
  EXPECT_EQ(kept.GetRender(), 3);
}

}  // namespace
