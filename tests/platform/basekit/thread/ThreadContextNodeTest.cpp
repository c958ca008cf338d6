#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/thread/ThreadContextData.h"

namespace {

using M = CThreadContextManager;

struct CountingNode : CThreadContextDataNode<1, 0> {
  int copies = 0;
  bool markInCopy = false;
  void Copy() override {
    ++copies;
    if (markInCopy) MarkChanged();
  }
};

// Every test starts and ends with empty groups and a full-size table in group 1.
class ThreadContextNode : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.Synchronize();
    g_ThreadContextManager.SetTableSize(1, M::kMaxTableSize);
  }
  void TearDown() override {
    g_ThreadContextManager.Synchronize();
    g_ThreadContextManager.SetTableSize(1, M::kMaxTableSize);
    M::SetThreadGroup(1);
  }
};

// Runs `fn` on a new thread that holds the job manager's next free task thread index.
template <class F>
void OnRegisteredThread(CJobManager* jobs, F fn) {
  std::thread([&] {
    ASSERT_TRUE(jobs->RegisterThread());
    fn();
    jobs->UnregisterThread();
  }).join();
}

TEST_F(ThreadContextNode, SecondMarkKeepsTheFirstIndex) {
  CountingNode a, b;
  const std::uint32_t first = a.MarkChanged();
  EXPECT_LT(first, M::kMaxTableSize);
  EXPECT_EQ(a.MarkChanged(), first);
  EXPECT_EQ(b.MarkChanged(), first + 1);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 2u);

  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(a.copies, 1);
  EXPECT_EQ(a.m_Registration.load(), M::kNotRegistered);
  EXPECT_EQ(a.MarkChanged(), 0u);  // the table starts over after a synchronisation
}

TEST_F(ThreadContextNode, HeldNodeIsMarkedAgainNotRegistered) {
  CountingNode node;
  node.m_Registration.store(M::kHeld);
  EXPECT_EQ(node.MarkChanged(), M::kHeldMarked);
  EXPECT_EQ(node.MarkChanged(), M::kHeldMarked);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 0u);
  node.m_Registration.store(M::kNotRegistered);
}

TEST_F(ThreadContextNode, MarkDuringItsCopyWaitsForTheNextSynchronisation) {
  CountingNode node;
  node.markInCopy = true;
  node.MarkChanged();
  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(node.copies, 1);
  EXPECT_EQ(node.m_Registration.load(), 0u);  // registered anew once the table reopened
  node.markInCopy = false;
  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(node.copies, 2);
  EXPECT_EQ(node.m_Registration.load(), M::kNotRegistered);
}

TEST_F(ThreadContextNode, FullTableSendsMarksToTheJobThreadsOverflowList) {
  CJobManager* jobs = CJobManager::Create(1);  // worker 1; the next registered thread is 2
  ASSERT_NE(jobs, nullptr);
  g_ThreadContextManager.SetTableSize(1, 1);
  CountingNode inTable, first, second;
  EXPECT_EQ(inTable.MarkChanged(), 0u);
  OnRegisteredThread(jobs, [&] {
    EXPECT_EQ(M::GetJobThreadIndex(), 2u);
    EXPECT_EQ(first.MarkChanged(), 4096u + 4u);
    EXPECT_EQ(second.MarkChanged(), 4096u + 128u + 4u);
  });
  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(inTable.copies + first.copies + second.copies, 3);
  EXPECT_EQ(second.m_Registration.load(), M::kNotRegistered);
  CJobManager::Destroy();
}

// The overflow list and the synchronisation's working copy trade places every frame; marks
// of every frame must still be copied exactly once, and dead entries never.
TEST_F(ThreadContextNode, OverflowListsServeFrameAfterFrame) {
  g_ThreadContextManager.SetTableSize(1, 1);
  std::vector<std::unique_ptr<CountingNode>> nodes;
  for (int i = 0; i < 5; ++i) nodes.push_back(std::make_unique<CountingNode>());
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    for (auto& n : nodes)
      if (n) n->MarkChanged();
    if (frame == 2) nodes[3].reset();  // dies while waiting in an overflow list
    g_ThreadContextManager.Synchronize();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (!nodes[i]) continue;
      EXPECT_EQ(nodes[i]->copies, frame) << i;
      EXPECT_EQ(nodes[i]->m_Registration.load(), M::kNotRegistered) << i;
    }
    EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 0u);
  }
}

TEST_F(ThreadContextNode, NodeDyingOnAnotherJobThreadLeavesThroughItsDeferredRemovals) {
  CJobManager* jobs = CJobManager::Create(2);  // workers 1, 2; registered threads 3, 4, 5
  ASSERT_NE(jobs, nullptr);
  g_ThreadContextManager.SetTableSize(1, 1);
  CountingNode filler, kept;
  filler.MarkChanged();
  auto dying = std::make_unique<CountingNode>();
  std::uint32_t word = 0;
  OnRegisteredThread(jobs, [&] {
    EXPECT_EQ(M::GetJobThreadIndex(), 3u);
    OnRegisteredThread(jobs, [&] {
      OnRegisteredThread(jobs, [&] {
        EXPECT_EQ(M::GetJobThreadIndex(), 5u);
        word = dying->MarkChanged();
        kept.MarkChanged();
      });
    });
    M::CGroupContext* ctx = g_ThreadContextManager.GetGroupContext(1);
    dying.reset();
    // Thread 5's list is not touched from here; thread 3 queued the removal instead.
    EXPECT_EQ(ctx->m_JobThreads[5].m_Overflow.size(), 2u);
    EXPECT_NE(ctx->m_JobThreads[5].m_Overflow[0], nullptr);
    ASSERT_EQ(ctx->m_JobThreads[3].m_DeferredRemovals.size(), 1u);
    EXPECT_EQ(ctx->m_JobThreads[3].m_DeferredRemovals[0].m_Word, word);
  });
  EXPECT_EQ(word, 4096u + 10u);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 2u);  // filler and kept
  g_ThreadContextManager.Synchronize();  // must not copy the dead node
  EXPECT_EQ(kept.copies, 1);
  CJobManager::Destroy();
}

TEST_F(ThreadContextNode, DyingNodesLeaveTableAndOwnOverflowList) {
  g_ThreadContextManager.SetTableSize(1, 1);
  CountingNode kept;
  {
    CountingNode inTable, inOverflow;
    inTable.MarkChanged();
    EXPECT_GE(inOverflow.MarkChanged(), M::kOverflowBase);
    kept.MarkChanged();
    EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 3u);
  }
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 1u);
  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(kept.copies, 1);
}

TEST_F(ThreadContextNode, GroupsSynchroniseSeparately) {
  CountingNode one, two;
  one.MarkChanged();
  M::SetThreadGroup(2);
  two.MarkChanged();
  M::SetThreadGroup(1);
  g_ThreadContextManager.SynchronizeGroup(1);
  EXPECT_EQ(one.copies, 1);
  EXPECT_EQ(two.copies, 0);
  g_ThreadContextManager.SynchronizeGroup(2);
  EXPECT_EQ(two.copies, 1);
}

TEST_F(ThreadContextNode, ThreadWithoutGroupRegistersNothing) {
  CountingNode node;
  M::SetThreadGroup(0);
  EXPECT_EQ(node.MarkChanged(), M::kNotRegistered);
  M::SetThreadGroup(1);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 0u);
}

TEST_F(ThreadContextNode, ConcurrentMarksRegisterEachNodeOnce) {
  constexpr int kThreads = 4;
  constexpr int kNodes = 2000;  // more than the table: the rest overflows
  g_ThreadContextManager.SetTableSize(1, 1000);
  std::vector<CountingNode> nodes(kNodes);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (CountingNode& n : nodes) n.MarkChanged();
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), static_cast<std::size_t>(kNodes));
  g_ThreadContextManager.Synchronize();
  for (const CountingNode& n : nodes) ASSERT_EQ(n.copies, 1);
}

}  // namespace
