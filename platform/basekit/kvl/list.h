#pragma once
// kvl::list: the engine's doubly linked list.
//
// Each node is one heap block holding the value followed by its links {next, previous}.
// Links point at the next-link field of a node, so the value lies immediately before the
// address that links carry. head, tail and count describe the chain; head and tail are both
// null exactly when count is 0.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <utility>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/tree.h"

namespace kvl {

struct list_link {
  list_link* next;
  list_link* prev;
};

template <class T, class Alloc = allocator>
class list {
 public:
  using value_type = T;
  // The links sit after the value, at the next pointer-aligned offset.
  static constexpr std::size_t kLinkOffset =
      (sizeof(T) + alignof(list_link) - 1) / alignof(list_link) * alignof(list_link);
  static constexpr std::size_t kNodeBytes = kLinkOffset + sizeof(list_link);
  static_assert(alignof(T) <= alignof(std::max_align_t), "node blocks come from malloc");

  static T& value_of(list_link* link) {
    return *std::launder(reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(link) - kLinkOffset));
  }
  static const T& value_of(const list_link* link) {
    return *std::launder(reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(link) - kLinkOffset));
  }

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    iterator() = default;
    explicit iterator(list_link* l) : m_Link(l) {}
    T& operator*() const { return value_of(m_Link); }
    T* operator->() const { return &value_of(m_Link); }
    iterator& operator++() {
      m_Link = m_Link->next;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      m_Link = m_Link->next;
      return old;
    }
    bool operator==(const iterator& o) const { return m_Link == o.m_Link; }
    list_link* link() const { return m_Link; }

   private:
    list_link* m_Link = nullptr;
  };
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    explicit const_iterator(const list_link* l) : m_Link(l) {}
    const T& operator*() const { return value_of(m_Link); }
    const T* operator->() const { return &value_of(m_Link); }
    const_iterator& operator++() {
      m_Link = m_Link->next;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      m_Link = m_Link->next;
      return old;
    }
    bool operator==(const const_iterator& o) const { return m_Link == o.m_Link; }

   private:
    const list_link* m_Link = nullptr;
  };

  list() = default;
  // An independent copy with the same values in the same order and the source's allocator.
  list(const list& o) : m_Allocator(o.m_Allocator) {
    for (const list_link* l = o.m_Head; l; l = l->next) push_back(value_of(l));
  }
  list(list&& o) noexcept
      : m_Head(o.m_Head), m_Tail(o.m_Tail), m_Count(o.m_Count), m_Allocator(o.m_Allocator) {
    o.m_Head = o.m_Tail = nullptr;
    o.m_Count = 0;
  }
  list& operator=(const list& o) {
    if (this != &o) {
      list copy(o);
      swap(copy);
    }
    return *this;
  }
  list& operator=(list&& o) noexcept {
    if (this != &o) {
      clear();
      swap(o);
    }
    return *this;
  }
  ~list() { clear(); }

  void swap(list& o) noexcept {
    std::swap(m_Head, o.m_Head);
    std::swap(m_Tail, o.m_Tail);
    std::swap(m_Count, o.m_Count);
    std::swap(m_Allocator, o.m_Allocator);
  }

  std::uint32_t size() const { return m_Count; }
  bool empty() const { return m_Count == 0; }
  list_link* head() const { return m_Head; }
  list_link* tail() const { return m_Tail; }
  const Alloc& get_allocator() const { return m_Allocator; }

  iterator begin() { return iterator(m_Head); }
  iterator end() { return iterator(nullptr); }
  const_iterator begin() const { return const_iterator(m_Head); }
  const_iterator end() const { return const_iterator(nullptr); }
  // No check: the list must not be empty.
  T& front() { return value_of(m_Head); }
  T& back() { return value_of(m_Tail); }

  // Appends a value; returns its link.
  template <class... Args>
  list_link* emplace_back(Args&&... args) {
    list_link* l = make_node(std::forward<Args>(args)...);
    link_before(l, nullptr);
    return l;
  }
  void push_back(const T& v) { emplace_back(v); }
  void push_back(T&& v) { emplace_back(std::move(v)); }
  template <class... Args>
  list_link* emplace_front(Args&&... args) {
    list_link* l = make_node(std::forward<Args>(args)...);
    link_before(l, m_Head);
    return l;
  }

  // Links a new node holding the value directly before `position` (at the tail when null).
  template <class... Args>
  list_link* emplace_before(list_link* position, Args&&... args) {
    list_link* l = make_node(std::forward<Args>(args)...);
    link_before(l, position);
    return l;
  }

  // Unlinks and frees the node; returns the next link (null at the end).
  list_link* erase(list_link* l) {
    list_link* next = l->next;
    if (l->prev) l->prev->next = l->next; else m_Head = l->next;
    if (l->next) l->next->prev = l->prev; else m_Tail = l->prev;
    --m_Count;
    free_node(l);
    return next;
  }
  iterator erase(iterator it) { return iterator(erase(it.link())); }

  // Destroys every node, last first, and leaves the list empty.
  void clear() {
    while (m_Count > 0) {
      list_link* old = m_Tail;
      list_link* newTail;
      if (old == m_Head) {
        m_Head = nullptr;
        newTail = nullptr;
      } else {
        newTail = old->prev;
        newTail->next = nullptr;
      }
      m_Tail = newTail;
      --m_Count;
      free_node(old);
    }
  }

 private:
  template <class... Args>
  list_link* make_node(Args&&... args) {
    auto* block = static_cast<unsigned char*>(m_Allocator.allocate(kNodeBytes));
    ::new (block) T(std::forward<Args>(args)...);
    auto* l = reinterpret_cast<list_link*>(block + kLinkOffset);
    l->next = nullptr;
    l->prev = nullptr;
    return l;
  }
  void free_node(list_link* l) {
    value_of(l).~T();
    m_Allocator.deallocate(reinterpret_cast<unsigned char*>(l) - kLinkOffset);
  }
  void link_before(list_link* l, list_link* position) {
    if (!position) {
      l->prev = m_Tail;
      l->next = nullptr;
      if (m_Tail) m_Tail->next = l; else m_Head = l;
      m_Tail = l;
    } else {
      l->next = position;
      l->prev = position->prev;
      if (position->prev) position->prev->next = l; else m_Head = l;
      position->prev = l;
    }
    ++m_Count;
  }

  list_link* m_Head = nullptr;
  list_link* m_Tail = nullptr;
  std::uint32_t m_Count = 0;
  alignas(8) Alloc m_Allocator{};
};

static_assert(sizeof(list<string_base<char>>) == 32);
static_assert(list<string_base<char>>::kLinkOffset == 8);

// Destroys every string node, last first, and leaves the list empty.
inline void list_pop_all_strings(list<string_base<char>>& l) { l.clear(); }

// Builds an independent copy of a list of pointers into uninitialised list storage.
template <class P, class Alloc>
inline void list_copy_construct_ptr(list<P*, Alloc>* newList, const list<P*, Alloc>& source) {
  ::new (newList) list<P*, Alloc>(source);
}

}  // namespace kvl
