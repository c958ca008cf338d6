#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/basekit/compat/Rand.h"
#include "platform/basekit/kvl/map.h"
#include "platform/basekit/kvl/set.h"

namespace {

using TreeNode = kvl::tree_base::node;

// Checks links, order, count and balance of a whole tree; returns the in-order keys.
template <class Tree>
std::vector<typename Tree::key_type> TreeCheckedKeys(const Tree& t, bool unique) {
  std::vector<typename Tree::key_type> keys;
  const TreeNode* root = t.root();
  if (!root) {
    EXPECT_EQ(t.size(), 0u);
    return keys;
  }
  EXPECT_EQ(root->parent(), nullptr);
  int maxDepth = 0;
  struct Frame { const TreeNode* n; int depth; };
  std::vector<Frame> stack{{root, 1}};
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    maxDepth = std::max(maxDepth, f.depth);
    for (const TreeNode* child : {f.n->left, f.n->right}) {
      if (!child) continue;
      EXPECT_EQ(child->parent(), f.n);
      stack.push_back({child, f.depth + 1});
    }
  }
  for (auto it = t.begin(); it != t.end(); ++it) keys.push_back(Tree::key_of(*it));
  EXPECT_EQ(keys.size(), t.size());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (unique) {
      EXPECT_TRUE(keys[i - 1] < keys[i]) << "at " << i;
    } else {
      EXPECT_FALSE(keys[i] < keys[i - 1]) << "at " << i;
    }
  }
  // A red-black tree is never deeper than 2 log2(n + 1).
  EXPECT_LE(maxDepth, 2.0 * std::log2(double(t.size()) + 1.0) + 1e-9);
  return keys;
}

struct TreeTracked {
  int key = 0;
  static inline int s_Live = 0;
  static inline int s_Destroyed = 0;
  explicit TreeTracked(int k) : key(k) { ++s_Live; }
  TreeTracked(const TreeTracked& o) : key(o.key) { ++s_Live; }
  ~TreeTracked() {
    --s_Live;
    ++s_Destroyed;
  }
  friend bool operator<(const TreeTracked& a, const TreeTracked& b) { return a.key < b.key; }
};

TEST(TreeTest, RandomInsertAndEraseMatchStdSet) {
  crt::srand(1234);
  kvl::set<int> t;
  std::set<int> model;
  for (int step = 0; step < 4000; ++step) {
    int key = crt::rand() % 500;
    if (crt::rand() % 3 != 0) {
      auto [it, added] = t.insert(key);
      EXPECT_EQ(added, model.insert(key).second);
      EXPECT_EQ(*it, key);
    } else {
      EXPECT_EQ(t.erase(key), model.erase(key));
    }
    if (step % 97 == 0) {
      auto keys = TreeCheckedKeys(t, true);
      ASSERT_EQ(keys, std::vector<int>(model.begin(), model.end()));
    }
  }
  auto keys = TreeCheckedKeys(t, true);
  EXPECT_EQ(keys, std::vector<int>(model.begin(), model.end()));
  for (int k = 0; k < 500; ++k) EXPECT_EQ(t.find(k) != t.end(), model.count(k) == 1) << k;
}

TEST(TreeTest, EraseNodeWithTwoChildrenKeepsOthersInPlace) {
  kvl::set<int> t;
  for (int k = 1; k <= 15; ++k) t.insert(k);
  const TreeNode* root = t.root();
  ASSERT_TRUE(root->left && root->right);
  const int rootKey = kvl::set<int>::value_of(const_cast<TreeNode*>(root));
  // Element addresses must survive the relinking of their neighbours.
  const int* survivor = &*t.find(rootKey + 1);

  auto next = t.erase(t.find(rootKey));
  ASSERT_NE(next, t.end());
  EXPECT_EQ(*next, rootKey + 1);
  EXPECT_EQ(&*next, survivor);
  EXPECT_EQ(t.find(rootKey), t.end());
  EXPECT_EQ(TreeCheckedKeys(t, true).size(), 14u);
}

TEST(TreeTest, EraseDuringIterationUsesReturnedSuccessor) {
  kvl::set<int> t;
  for (int k = 0; k < 100; ++k) t.insert(k);
  for (auto it = t.begin(); it != t.end();) {
    if (*it % 3 == 0) {
      it = t.erase(it);
    } else {
      ++it;
    }
  }
  auto keys = TreeCheckedKeys(t, true);
  ASSERT_EQ(keys.size(), 66u);
  for (int k : keys) EXPECT_NE(k % 3, 0);
  // Erasing the last element hands back the end.
  auto last = t.find(98);
  EXPECT_EQ(t.erase(last), t.end());
}

TEST(TreeTest, SteppingBackwardMirrorsForward) {
  kvl::set<int> t;
  for (int k : {5, 1, 9, 3, 7}) t.insert(k);
  std::vector<int> back;
  auto it = t.find(9);
  for (; it != t.end(); --it) back.push_back(*it);
  EXPECT_EQ(back, (std::vector<int>{9, 7, 5, 3, 1}));
}

TEST(TreeTest, CopyHasSourceShapeAndOwnElements) {
  kvl::set<int> source;
  for (int k = 0; k < 50; ++k) source.insert((k * 37) % 50);
  kvl::set<int> copy(source);
  EXPECT_EQ(TreeCheckedKeys(copy, true), TreeCheckedKeys(source, true));
  // Same shape, node for node, including the balance bits; no node shared.
  std::vector<std::pair<const TreeNode*, const TreeNode*>> stack{{source.root(), copy.root()}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) continue;
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent_word >> 48, b->parent_word >> 48);
    stack.push_back({a->left, b->left});
    stack.push_back({a->right, b->right});
  }
  copy.erase(0);
  EXPECT_TRUE(source.contains(0));
}

TEST(TreeTest, CopyAssignDestroysTargetElementsAndIgnoresSelf) {
  TreeTracked::s_Live = 0;
  {
    kvl::set<TreeTracked> a, b;
    for (int k = 0; k < 10; ++k) a.insert(TreeTracked(k));
    for (int k = 100; k < 105; ++k) b.insert(TreeTracked(k));
    EXPECT_EQ(TreeTracked::s_Live, 15);

    const TreeNode* rootBefore = a.root();
    auto& self = a;
    a = self;
    EXPECT_EQ(a.root(), rootBefore);
    EXPECT_EQ(a.size(), 10u);

    TreeTracked::s_Destroyed = 0;
    b = a;
    EXPECT_EQ(TreeTracked::s_Destroyed, 5);
    EXPECT_EQ(TreeTracked::s_Live, 20);
    EXPECT_EQ(b.size(), 10u);
    EXPECT_FALSE(b.contains(TreeTracked(100)));
  }
  EXPECT_EQ(TreeTracked::s_Live, 0);
}

TEST(TreeTest, ClearDestroysEveryElementOnce) {
  TreeTracked::s_Live = 0;
  kvl::multiset<TreeTracked> t;
  for (int k = 0; k < 64; ++k) t.insert(TreeTracked(k % 8));
  TreeTracked::s_Destroyed = 0;
  t.clear();
  EXPECT_EQ(TreeTracked::s_Destroyed, 64);
  EXPECT_EQ(TreeTracked::s_Live, 0);
  EXPECT_EQ(t.root(), nullptr);
  EXPECT_EQ(t.size(), 0u);
  EXPECT_EQ(t.begin(), t.end());
  t.insert(TreeTracked(1));  // usable again after a clear
  EXPECT_EQ(t.size(), 1u);
}

TEST(TreeTest, OrderingFollowsKeySignedness) {
  kvl::set<std::uint32_t> u;
  for (std::uint32_t k : {0xFFFFFFFFu, 1u, 0x80000000u}) u.insert(k);
  EXPECT_EQ(TreeCheckedKeys(u, true), (std::vector<std::uint32_t>{1u, 0x80000000u, 0xFFFFFFFFu}));

  kvl::set<long long> s;
  for (long long k : {0LL, -1LL, 5LL, -9000000000LL}) s.insert(k);
  EXPECT_EQ(TreeCheckedKeys(s, true), (std::vector<long long>{-9000000000LL, -1LL, 0LL, 5LL}));
}

TEST(TreeTest, CompoundKeyNeedsBothFieldsEqual) {
  int objects[2];
  using Key = kvl::pair<int*, std::uint32_t>;
  kvl::map<Key, int> m;
  m[Key{&objects[0], 7}] = 1;
  m[Key{&objects[0], 2}] = 2;
  m[Key{&objects[1], 0}] = 3;
  std::vector<int> order;
  for (auto& e : m) order.push_back(e.second);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(m.find(Key{&objects[0], 3}), m.end());
  EXPECT_EQ(m.find(Key{&objects[1], 7}), m.end());
  EXPECT_EQ(m.find(Key{&objects[0], 7})->second, 1);
}

TEST(TreeTest, MultiKeepsInsertionOrderOfEqualKeys) {
  kvl::multimap<int, int> m;
  for (int i = 0; i < 6; ++i) m.insert({i % 2, i});
  std::vector<int> values;
  for (auto& e : m) values.push_back(e.second);
  EXPECT_EQ(values, (std::vector<int>{0, 2, 4, 1, 3, 5}));
  EXPECT_EQ(m.find(1)->second, 1);
}

TEST(TreeTest, MultiEraseByKey) {
  struct Case { const char* name; std::vector<int> keys; int erase; std::uint32_t want; std::uint32_t left; };
  const Case kCases[] = {
      {"three_of_five", {4, 2, 2, 9, 2}, 2, 3, 2},
      {"spans_whole_tree", {3, 3, 3, 3}, 3, 4, 0},
      {"absent", {1, 2, 3}, 7, 0, 3},
      {"first_key", {1, 1, 2, 3}, 1, 2, 2},
      {"last_key", {1, 2, 3, 3}, 3, 2, 2},
      {"empty_tree", {}, 1, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    kvl::multiset<int> t;
    for (int k : c.keys) t.insert(k);
    EXPECT_EQ(t.erase(c.erase), c.want);
    EXPECT_EQ(t.size(), c.left);
    EXPECT_FALSE(t.contains(c.erase));
    TreeCheckedKeys(t, false);
  }
}

TEST(TreeTest, RandomMultiMatchesStdMultiset) {
  crt::srand(77);
  kvl::multiset<int> t;
  std::multiset<int> model;
  for (int step = 0; step < 3000; ++step) {
    int key = crt::rand() % 40;
    if (crt::rand() % 4 != 0) {
      t.insert(key);
      model.insert(key);
    } else {
      EXPECT_EQ(t.erase(key), model.erase(key));
    }
  }
  EXPECT_EQ(TreeCheckedKeys(t, false), std::vector<int>(model.begin(), model.end()));
}

TEST(TreeTest, BoundsAndFind) {
  kvl::set<int> t;
  for (int k : {10, 20, 30}) t.insert(k);
  struct Case { int key; int lower; int upper; bool found; };
  const Case kCases[] = {{5, 10, 10, false}, {10, 10, 20, true}, {25, 30, 30, false}, {30, 30, -1, true},
                         {31, -1, -1, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    auto lo = t.lower_bound(c.key);
    auto up = t.upper_bound(c.key);
    EXPECT_EQ(lo == t.end() ? -1 : *lo, c.lower);
    EXPECT_EQ(up == t.end() ? -1 : *up, c.upper);
    EXPECT_EQ(t.find(c.key) != t.end(), c.found);
  }
}

}  // namespace
