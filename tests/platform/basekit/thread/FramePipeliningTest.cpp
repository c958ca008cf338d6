#include <gtest/gtest.h>

#include "platform/basekit/thread/ThreadContextData.h"

namespace {

using M = CThreadContextManager;

struct PipeCountingNode : CThreadContextDataNode<1, 0> {
  int copies = 0;
  bool sawSynchronizing = false;
  void Copy() override {
    ++copies;
    sawSynchronizing = g_ThreadContextManager.IsSynchronizing(M::GetThreadGroup());
  }
};

// Pipelining is process-wide: every test leaves it off and the groups empty.
class FramePipelining : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.EnableFramePipelining(false);
    g_ThreadContextManager.Synchronize();
  }
  void TearDown() override {
    g_ThreadContextManager.EnableFramePipelining(false);
    g_ThreadContextManager.Synchronize();
    M::SetThreadGroup(1);
  }
};

TEST_F(FramePipelining, SwitchIsQueriedPerGroup) {
  EXPECT_FALSE(g_ThreadContextManager.IsFramePipeliningEnabled());
  g_ThreadContextManager.EnableFramePipelining(true);
  for (std::uint32_t g = 1; g <= M::kMaxGroups; ++g) EXPECT_TRUE(g_ThreadContextManager.IsFramePipeliningEnabled(g));
  EXPECT_TRUE(g_ThreadContextManager.IsFramePipeliningEnabled());
  EXPECT_FALSE(g_ThreadContextManager.IsFramePipeliningEnabled(M::kMaxGroups + 1));
  // A thread without a group has no pipelining to ask about.
  M::SetThreadGroup(0);
  EXPECT_FALSE(g_ThreadContextManager.IsFramePipeliningEnabled());
  M::SetThreadGroup(1);
  g_ThreadContextManager.EnableFramePipelining(false);
  EXPECT_FALSE(g_ThreadContextManager.IsFramePipeliningEnabled(1));
}

// While pipelining is on, marks bypass the shared table; each node is still copied once.
TEST_F(FramePipelining, MarksGoToTheOverflowListsWhileOn) {
  PipeCountingNode a, b;
  g_ThreadContextManager.EnableFramePipelining(true);
  const std::uint32_t wordA = a.MarkChanged();
  EXPECT_GE(wordA, M::kOverflowBase);
  EXPECT_LT(wordA, M::kClaimed);
  EXPECT_EQ(a.MarkChanged(), wordA);
  EXPECT_EQ(b.MarkChanged(), wordA + 128u);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 2u);
  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(a.copies, 1);
  EXPECT_EQ(b.copies, 1);
  EXPECT_EQ(a.m_Registration.load(), M::kNotRegistered);

  g_ThreadContextManager.EnableFramePipelining(false);
  EXPECT_LT(a.MarkChanged(), M::kMaxTableSize);
}

TEST_F(FramePipelining, NodeDyingInAnOverflowListIsNeverCopied) {
  PipeCountingNode survivor;
  g_ThreadContextManager.EnableFramePipelining(true);
  {
    PipeCountingNode doomed;
    doomed.MarkChanged();
  }
  survivor.MarkChanged();
  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(survivor.copies, 1);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 0u);
}

TEST_F(FramePipelining, SynchronizingIsTrueOnlyDuringTheCopy) {
  PipeCountingNode node;
  node.MarkChanged();
  EXPECT_FALSE(g_ThreadContextManager.IsSynchronizing(1));
  g_ThreadContextManager.SynchronizeGroup(1);
  EXPECT_TRUE(node.sawSynchronizing);
  EXPECT_FALSE(g_ThreadContextManager.IsSynchronizing(1));
  EXPECT_FALSE(g_ThreadContextManager.IsSynchronizing(0));
}

}  // namespace
