#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/Rtti/TTreeNode.h"

namespace {

struct TreeItem : TTreeNode<TreeItem> {
  int m_Id = 0;
};

// Children of `parent` in order, checking the back links on the way.
std::vector<int> ChildIds(const TreeItem& parent) {
  std::vector<int> ids;
  const TreeItem* prev = nullptr;
  for (const TreeItem* c = parent.GetChild(); c; c = c->GetNext()) {
    EXPECT_EQ(c->GetPrev(), prev);
    EXPECT_EQ(c->GetParent(), &parent);
    ids.push_back(c->m_Id);
    prev = c;
  }
  return ids;
}

class TreeNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) m_Items[i].m_Id = i;
    root().AddChildAtEnd(&m_Items[1]);
    root().AddChildAtEnd(&m_Items[2]);
    root().AddChildAtEnd(&m_Items[3]);
  }
  TreeItem& root() { return m_Items[0]; }
  TreeItem m_Items[5];
};

TEST_F(TreeNodeTest, FrontAndEndInsertion) {
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{1, 2, 3}));
  root().AddChild(&m_Items[4]);
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{4, 1, 2, 3}));
  m_Items[4].AddAsLastChildTo(&root());
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TreeNodeTest, ReAddingMovesWithoutDuplicating) {
  root().AddChild(&m_Items[3]);
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{3, 1, 2}));
  root().AddChildAtEnd(&m_Items[3]);
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{1, 2, 3}));
}

TEST_F(TreeNodeTest, RemovalRelinksSiblings) {
  root().RemoveChild(&m_Items[1]);
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{2, 3}));
  EXPECT_EQ(m_Items[2].GetPrev(), nullptr);
  EXPECT_TRUE(m_Items[1].IsRoot());
  EXPECT_EQ(m_Items[1].GetNext(), nullptr);
  root().AddChild(&m_Items[1]);
  m_Items[2].RemoveFromParent();
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{1, 3}));
  m_Items[2].RemoveFromParent();  // already detached: nothing
  EXPECT_TRUE(m_Items[2].IsRoot());
}

TEST_F(TreeNodeTest, LinkingUnderOwnDescendantLeavesNodeDetached) {
  m_Items[1].AddChild(&m_Items[4]);
  m_Items[4].AddChild(&root());  // root is an ancestor of 4: refused
  EXPECT_TRUE(root().IsRoot());
  EXPECT_EQ(m_Items[4].GetChild(), nullptr);
  m_Items[1].AddAsChildTo(&m_Items[4]);  // detached from root, then refused
  EXPECT_TRUE(m_Items[1].IsRoot());
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{2, 3}));
  EXPECT_EQ(ChildIds(m_Items[1]), (std::vector<int>{4}));
  m_Items[1].AddChild(&m_Items[1]);
  EXPECT_EQ(ChildIds(m_Items[1]), (std::vector<int>{4}));
}

TEST_F(TreeNodeTest, ParentOfCoversProperAncestorsOnly) {
  m_Items[2].AddChild(&m_Items[4]);
  struct Case {
    const char* name;
    int self;
    int node;
    bool want;
  };
  constexpr Case kCases[] = {
      {"child", 0, 2, true}, {"grandchild", 0, 4, true}, {"itself", 0, 0, false},
      {"sibling", 1, 2, false}, {"leaf_as_this", 4, 0, false}, {"descendant_up", 4, 2, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_Items[c.self].IsParentOf(&m_Items[c.node]), c.want);
  }
  EXPECT_FALSE(root().IsParentOf(nullptr));
}

TEST_F(TreeNodeTest, CopyAssignmentCopiesLinksWithoutRelinking) {
  TreeItem copy;
  copy = m_Items[2];
  EXPECT_EQ(copy.GetParent(), &root());
  EXPECT_EQ(copy.GetPrev(), &m_Items[1]);
  EXPECT_EQ(ChildIds(root()), (std::vector<int>{1, 2, 3}));
}

}  // namespace
