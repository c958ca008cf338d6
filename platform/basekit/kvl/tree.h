#pragma once
// Ordered binary search trees behind kvl::map and kvl::set.
//
// Linking and rebalancing live in the non-template tree_base (basekit); everything that
// depends on the element type (allocation, construction, key comparison, search, copy,
// clear) is instantiated per element type in the template below. One heap block holds an
// element immediately ahead of its links, so a lookup touches the links and the key only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/basekit/kvl/less.h"
#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/string.h"

namespace kvl {

// Keys that point at strings order by the texts; one pointer equals itself without a look.
template <>
struct less<const string_base<char>*> {
  bool operator()(const string_base<char>* a, const string_base<char>* b) const { return a != b && *a < *b; }
};
template <>
struct less<string_base<char>*> {
  bool operator()(const string_base<char>* a, const string_base<char>* b) const { return a != b && *a < *b; }
};

// Node blocks come from the C run time's heap; the result is used without a null test,
// like every container allocation of the engine.
struct allocator {
  static void* allocate(std::size_t bytes) { return std::malloc(bytes); }
  static void deallocate(void* block) { std::free(block); }
};

// Root pointer and element count; the links of every node. Only insert_node and erase_node
// write the 16 balance bits at the top of a node's parent word.
class tree_base {
 public:
  struct node {
    node* left;
    std::uintptr_t parent_word;  // parent address in the low 48 bits, balance data above
    node* right;

    node* parent() const { return reinterpret_cast<node*>(parent_word & kAddressMask); }
  };
  static constexpr std::uintptr_t kAddressMask = (std::uintptr_t(1) << 48) - 1;

  // Links `n` (its link words unset) as the left child of `parent` when `left`, else as its
  // right child, or as the root when `parent` is null; rebalances and returns `n`. The caller
  // has built the element and raised the count already. Cannot fail.
  node* insert_node(node* n, bool left, node* parent);
  // Unlinks `n` and rebalances; returns its in-order successor, null when it was the last.
  // The caller lowers the count, destroys the element and frees the block. Cannot fail.
  node* erase_node(node* n);

  // In-order neighbours by the parent words; null past either end.
  static node* next(const node* n) {
    if (n->right) return leftmost(n->right);
    const node* p = n->parent();
    while (p && n == p->right) {
      n = p;
      p = p->parent();
    }
    return const_cast<node*>(p);
  }
  static node* prev(const node* n) {
    if (n->left) return rightmost(n->left);
    const node* p = n->parent();
    while (p && n == p->left) {
      n = p;
      p = p->parent();
    }
    return const_cast<node*>(p);
  }
  static node* leftmost(const node* n) {
    while (n->left) n = n->left;
    return const_cast<node*>(n);
  }
  static node* rightmost(const node* n) {
    while (n->right) n = n->right;
    return const_cast<node*>(n);
  }

  std::uint32_t size() const { return m_Count; }
  bool empty() const { return m_Count == 0; }
  node* root() const { return m_Root; }

 protected:
  tree_base() = default;
  ~tree_base() = default;

  node* m_Root = nullptr;
  std::uint32_t m_Count = 0;

 private:
  void rotate_left(node* x);
  void rotate_right(node* x);
  void replace_child(node* oldChild, node* newChild, node* parent);
};
static_assert(sizeof(tree_base::node) == 24);
static_assert(sizeof(tree_base) == 16);

// An in-order position: one node pointer, null at the end.
template <class V, bool Const, std::size_t LinkOffset>
class tree_iterator {
 public:
  using node = tree_base::node;
  using value_type = V;
  using reference = std::conditional_t<Const, const V&, V&>;
  using pointer = std::conditional_t<Const, const V*, V*>;
  using difference_type = std::ptrdiff_t;
  using iterator_category = std::bidirectional_iterator_tag;

  tree_iterator() = default;
  explicit tree_iterator(node* n) : m_Node(n) {}
  // A mutable position converts to a read-only one.
  template <bool C = Const, class = std::enable_if_t<C>>
  tree_iterator(const tree_iterator<V, false, LinkOffset>& other) : m_Node(other.get_node()) {}

  reference operator*() const {
    return *std::launder(reinterpret_cast<V*>(reinterpret_cast<char*>(m_Node) - LinkOffset));
  }
  pointer operator->() const { return &**this; }
  tree_iterator& operator++() {
    m_Node = tree_base::next(m_Node);
    return *this;
  }
  tree_iterator operator++(int) {
    tree_iterator old = *this;
    ++*this;
    return old;
  }
  // Stepping back from the first element gives the end; from the end it is not defined.
  tree_iterator& operator--() {
    m_Node = tree_base::prev(m_Node);
    return *this;
  }
  tree_iterator operator--(int) {
    tree_iterator old = *this;
    --*this;
    return old;
  }
  friend bool operator==(const tree_iterator& a, const tree_iterator& b) { return a.m_Node == b.m_Node; }
  node* get_node() const { return m_Node; }

 private:
  node* m_Node = nullptr;
};

// The tree of one element type. V is the stored value: the key itself for sets, a
// kvl::pair of key and mapped value for maps. With Multi 0 keys are unique; with Multi 1
// equal keys are kept in insertion order.
template <class K, class V, class Less = less<K>, class Alloc = allocator, int Multi = 0>
class tree : public tree_base {
  static constexpr std::size_t kLinkAlign = alignof(tree_base::node);
  static_assert(alignof(V) <= alignof(std::max_align_t), "node blocks come from malloc");

 public:
  // The element sits just ahead of the links, padded so the links stay pointer-aligned.
  static constexpr std::size_t kLinkOffset = (sizeof(V) + kLinkAlign - 1) & ~(kLinkAlign - 1);
  static constexpr std::size_t kBlockSize = kLinkOffset + sizeof(node);

  using key_type = K;
  using value_type = V;
  using key_compare = Less;
  using iterator = tree_iterator<V, std::is_same_v<K, V>, kLinkOffset>;  // set keys are read-only
  using const_iterator = tree_iterator<V, true, kLinkOffset>;
  using insert_result = std::conditional_t<Multi != 0, iterator, pair<iterator, bool>>;

  tree() = default;
  ~tree() { clear(); }
  tree(const tree& other) { copy_from(other); }
  tree(tree&& other) noexcept : tree_base() { take(other); }
  tree& operator=(const tree& other) {
    if (this != &other) {
      clear();
      copy_from(other);
    }
    return *this;
  }
  tree& operator=(tree&& other) noexcept {
    if (this != &other) {
      clear();
      take(other);
    }
    return *this;
  }

  iterator begin() { return iterator(m_Root ? leftmost(m_Root) : nullptr); }
  iterator end() { return iterator(); }
  const_iterator begin() const { return const_iterator(m_Root ? leftmost(m_Root) : nullptr); }
  const_iterator end() const { return const_iterator(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  static const K& key_of(const V& v) {
    if constexpr (std::is_same_v<K, V>) {
      return v;
    } else {
      return v.first;
    }
  }
  static V& value_of(node* n) {
    return *std::launder(reinterpret_cast<V*>(reinterpret_cast<char*>(n) - kLinkOffset));
  }

  // First element whose key is not less than `key`; end() when there is none.
  iterator lower_bound(const K& key) const { return iterator(lower_bound_node(key)); }
  // First element whose key is greater than `key`; end() when there is none.
  iterator upper_bound(const K& key) const { return iterator(upper_bound_node(key)); }
  // The element with `key` (the first of equal keys); end() when absent.
  iterator find(const K& key) const {
    node* n = lower_bound_node(key);
    return iterator(n && !m_Less(key, key_of(value_of(n))) ? n : nullptr);
  }
  bool contains(const K& key) const { return find(key) != end(); }

  // Unique trees: adds a copy of `value` unless its key is present, giving (node, true) or
  // (existing node, false). Multi trees: always adds, after any equal keys.
  insert_result insert(const V& value) { return insert_impl(value); }
  insert_result insert(V&& value) { return insert_impl(std::move(value)); }

  // Erases the element at `pos`; returns its successor (end() after the last).
  iterator erase(iterator pos) {
    node* n = pos.get_node();
    node* successor = erase_node(n);
    --m_Count;
    destroy_node(n);
    return iterator(successor);
  }
  // Erases every element with `key`; returns how many were erased (0 when absent).
  std::uint32_t erase(const K& key) {
    if constexpr (Multi == 0) {
      iterator it = find(key);
      if (it == end()) return 0;
      erase(it);
      return 1;
    } else {
      node* last = nullptr;
      node* first = equal_range_nodes(key, last);
      if (first == last) return 0;
      const std::uint32_t before = m_Count;
      if (first == leftmost(m_Root) && last == nullptr) {
        clear();
        return before;
      }
      while (first != last) {
        node* successor = erase_node(first);
        --m_Count;
        destroy_node(first);
        first = successor;
      }
      return before - m_Count;
    }
  }

  // Destroys every element. Recurses on right links only, so any shape costs little stack.
  void clear() {
    free_subtree(m_Root);
    m_Root = nullptr;
    m_Count = 0;
  }

 protected:
  // Unique trees only: the element with `key`, added with a value-initialised mapped value
  // (zero, empty string, empty vector) when absent.
  V& find_or_insert(const K& key) {
    static_assert(Multi == 0);
    bool left = false;
    node* parent = descend(key, left);
    if (node* candidate = equal_candidate(parent, left); candidate && !m_Less(key_of(value_of(candidate)), key))
      return value_of(candidate);
    node* n = allocate_node();
    ::new (static_cast<void*>(&value_of(n))) V{key, typename V::second_type{}};
    ++m_Count;
    insert_node(n, left, parent);
    return value_of(n);
  }

 private:
  template <class Arg>
  insert_result insert_impl(Arg&& value) {
    const K& key = key_of(value);
    bool left = false;
    node* parent = descend(key, left);
    if constexpr (Multi == 0) {
      node* candidate = equal_candidate(parent, left);
      if (candidate && !m_Less(key_of(value_of(candidate)), key)) return {iterator(candidate), false};
    }
    node* n = allocate_node();
    ::new (static_cast<void*>(&value_of(n))) V(std::forward<Arg>(value));
    ++m_Count;
    insert_node(n, left, parent);
    if constexpr (Multi == 0) {
      return {iterator(n), true};
    } else {
      return iterator(n);
    }
  }

  // Walks down to the null child where `key` belongs; equal keys go right.
  node* descend(const K& key, bool& left) const {
    node* parent = nullptr;
    left = false;
    for (node* n = m_Root; n;) {
      left = m_Less(key, key_of(value_of(n)));
      parent = n;
      n = left ? n->left : n->right;
    }
    return parent;
  }
  // The only node that can hold a key equal to the one descended for: its key is never
  // greater than the new key.
  static node* equal_candidate(node* parent, bool left) {
    if (!parent) return nullptr;
    return left ? prev(parent) : parent;
  }

  node* lower_bound_node(const K& key) const {
    node* result = nullptr;
    for (node* n = m_Root; n;) {
      if (m_Less(key_of(value_of(n)), key)) {
        n = n->right;
      } else {
        result = n;
        n = n->left;
      }
    }
    return result;
  }
  node* upper_bound_node(const K& key) const {
    node* result = nullptr;
    for (node* n = m_Root; n;) {
      if (m_Less(key, key_of(value_of(n)))) {
        result = n;
        n = n->left;
      } else {
        n = n->right;
      }
    }
    return result;
  }
  // Lower and upper bound of `key` in one descent: the paths share their top part.
  node* equal_range_nodes(const K& key, node*& upper) const {
    node* lower = nullptr;
    upper = nullptr;
    node* n = m_Root;
    while (n) {
      if (m_Less(key_of(value_of(n)), key)) {
        n = n->right;
      } else if (m_Less(key, key_of(value_of(n)))) {
        lower = upper = n;
        n = n->left;
      } else {
        lower = n;
        for (node* u = n->right; u;) {
          if (m_Less(key, key_of(value_of(u)))) {
            upper = u;
            u = u->left;
          } else {
            u = u->right;
          }
        }
        for (node* l = n->left; l;) {
          if (m_Less(key_of(value_of(l)), key)) {
            l = l->right;
          } else {
            lower = l;
            l = l->left;
          }
        }
        break;
      }
    }
    return lower;
  }

  static node* allocate_node() {
    void* block = Alloc::allocate(kBlockSize);
    return reinterpret_cast<node*>(static_cast<char*>(block) + kLinkOffset);
  }
  static void destroy_node(node* n) {
    V& value = value_of(n);
    value.~V();
    Alloc::deallocate(&value);
  }
  static void free_subtree(node* n) {
    while (n) {
      free_subtree(n->right);
      node* left = n->left;
      destroy_node(n);
      n = left;
    }
  }
  // Same shape as the source: balance bits are copied, nothing is rebalanced.
  static node* clone_subtree(const node* source, node* parent) {
    if (!source) return nullptr;
    node* n = allocate_node();
    ::new (static_cast<void*>(&value_of(n))) V(value_of(const_cast<node*>(source)));
    n->parent_word = (source->parent_word & ~kAddressMask) | reinterpret_cast<std::uintptr_t>(parent);
    n->left = clone_subtree(source->left, n);
    n->right = clone_subtree(source->right, n);
    return n;
  }
  void copy_from(const tree& other) {
    m_Root = clone_subtree(other.m_Root, nullptr);
    m_Count = other.m_Count;
  }
  void take(tree& other) {
    m_Root = other.m_Root;
    m_Count = other.m_Count;
    other.m_Root = nullptr;
    other.m_Count = 0;
  }

  [[no_unique_address]] Less m_Less;
};

}  // namespace kvl
