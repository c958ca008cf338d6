#pragma once
// kvl::vector<T, A, N>: the engine's dynamic array, and kvl::vectorm<M, T, A, N>, the same
// array with a fixed memory owner.
//
// The object layout is read directly all over the engine, so it is pinned:
//   word 0 (header): bits 0-47 data pointer, 48-55 memory owner (EMem::TYPE),
//                    56-63 inline marker (0 heap mode, k >= 1 inline mode holding k - 1);
//   body: heap mode {u32 count, u32 capacity}; inline mode: N element slots sharing that storage.
// Growth is by half: (capacity * 3 + 1) / 2. No member checks an index or asserts; absence
// is reported through results (end(), 0 removed, false).
//
// An inline-mode vector points into itself: it must move through its move constructor,
// never by copying its bytes.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/rotate.h"
#include "platform/basekit/kvl/vector_allocators.h"
#include "platform/basekit/memory/EMem.h"

// The reflection reader's tag type: constructing from it restores an object in place.
class ClassReaderResolve;

namespace kvl {

namespace vector_detail {
constexpr std::uint64_t kPointerMask = (std::uint64_t{1} << 48) - 1;
constexpr unsigned kOwnerShift = 48;
constexpr unsigned kMarkerShift = 56;
constexpr std::uint64_t kOwnerMask = std::uint64_t{0xFF} << kOwnerShift;
constexpr std::uint64_t kMarkerMask = std::uint64_t{0xFF} << kMarkerShift;

// Elements that are moved with memcpy/realloc and need no destructor call.
template <class T>
constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;

inline bool PointsInto(const void* p, const void* first, const void* last) {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  return a >= reinterpret_cast<std::uintptr_t>(first) && a < reinterpret_cast<std::uintptr_t>(last);
}
}  // namespace vector_detail

template <class T, class A = vector_allocators::heap_allocator<T>, unsigned N = 0>
class vector {
  static_assert(N <= 254, "the inline count is kept as count + 1 in one byte");

 public:
  using value_type = T;
  using size_type = unsigned;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using allocator_type = A;
  static constexpr unsigned kInlineCount = N;

  // The common base of the four iterators: one element pointer.
  class iterator_base {
   public:
    iterator_base() = default;
    explicit iterator_base(T* p) : m_ptr(p) {}
    T* ptr() const { return m_ptr; }

   protected:
    T* m_ptr = nullptr;
  };

  template <bool Const, bool Reverse>
  class basic_iterator : public iterator_base {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept =
        std::conditional_t<Reverse, std::random_access_iterator_tag, std::contiguous_iterator_tag>;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;

    basic_iterator() = default;
    explicit basic_iterator(T* p) : iterator_base(p) {}
    template <bool C = Const>
      requires C
    explicit basic_iterator(const T* p) : iterator_base(const_cast<T*>(p)) {}
    // iterator -> const_iterator, reverse_iterator -> const_reverse_iterator.
    template <bool C = Const>
      requires C
    basic_iterator(const basic_iterator<false, Reverse>& o) : iterator_base(o.ptr()) {}

    reference operator*() const { return *this->m_ptr; }
    pointer operator->() const { return this->m_ptr; }
    reference operator[](difference_type i) const { return *(*this + i); }

    basic_iterator& operator++() { return *this += 1; }
    basic_iterator operator++(int) { basic_iterator t = *this; *this += 1; return t; }
    basic_iterator& operator--() { return *this += -1; }
    basic_iterator operator--(int) { basic_iterator t = *this; *this += -1; return t; }
    basic_iterator& operator+=(difference_type d) {
      // Computed on addresses: rend() lies one before element 0 and must not trap.
      const difference_type step = Reverse ? -d : d;
      this->m_ptr = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(this->m_ptr) +
                                         static_cast<std::uintptr_t>(step * difference_type(sizeof(T))));
      return *this;
    }
    basic_iterator& operator-=(difference_type d) { return *this += -d; }
    friend basic_iterator operator+(basic_iterator it, difference_type d) { return it += d; }
    friend basic_iterator operator+(difference_type d, basic_iterator it) { return it += d; }
    friend basic_iterator operator-(basic_iterator it, difference_type d) { return it -= d; }
    friend difference_type operator-(const basic_iterator& a, const basic_iterator& b) {
      const difference_type bytes = static_cast<difference_type>(reinterpret_cast<std::uintptr_t>(a.m_ptr) -
                                                                 reinterpret_cast<std::uintptr_t>(b.m_ptr));
      const difference_type d = bytes / difference_type(sizeof(T));
      return Reverse ? -d : d;
    }
    friend bool operator==(const basic_iterator& a, const basic_iterator& b) { return a.m_ptr == b.m_ptr; }
    friend auto operator<=>(const basic_iterator& a, const basic_iterator& b) { return (a - b) <=> 0; }
  };

  using iterator = basic_iterator<false, false>;
  using const_iterator = basic_iterator<true, false>;
  using reverse_iterator = basic_iterator<false, true>;
  using const_reverse_iterator = basic_iterator<true, true>;

  // --- Section: construction, destruction, assignment

  // Empty, owner 134.
  vector() { internal_initialize(EMem::MEM_DEFAULT); }
  // Empty with the given owner.
  explicit vector(EMem::TYPE owner) { internal_initialize(owner); }
  // The given owner, then the elements in order; more than N elements get a block of exactly
  // the list's length.
  vector(EMem::TYPE owner, std::initializer_list<T> list) {
    internal_initialize(owner);
    const unsigned n = static_cast<unsigned>(list.size());
    if (n > capacity()) reallocate(n);
    T* d = data();
    unsigned i = 0;
    for (const T& v : list) ::new (static_cast<void*>(d + i++)) T(v);
    internal_update_size(n);
  }
  // Takes the source's owner; a source longer than N gets a block of exactly its count.
  vector(const vector& o) {
    internal_initialize(o.mem_owner());
    const unsigned n = o.size();
    if (n > capacity()) reallocate(n);
    copy_construct_range(data(), o.data(), n);
    internal_update_size(n);
  }
  // Heap-mode source: its storage and owner move over and it is left in heap mode without
  // storage. Inline-mode source: its elements move into our slots, it becomes empty inline.
  vector(vector&& o) noexcept {
    if (!o.is_inline()) {
      m_header = o.m_header;
      m_body.heap = o.m_body.heap;
      o.make_moved_from();
    } else {
      internal_initialize(o.mem_owner());
      const unsigned n = o.size();
      relocate_range(data(), o.data(), n);
      internal_update_size(n);
      o.internal_update_size(0);
    }
  }
  // Restores an object in place: leaves the bytes as they are.
  explicit vector(const ClassReaderResolve&) {}

  ~vector() { release_storage(); }

  // Destroys the elements, frees a heap block and returns to the empty state; owner kept.
  void destroy() {
    const EMem::TYPE owner = mem_owner();
    release_storage();
    internal_initialize(owner);
  }

  // Keeps our owner; a capacity below the source's count is reallocated exactly.
  const vector& operator=(const vector& o) {
    if (this == &o) return *this;
    clear();
    const unsigned n = o.size();
    if (capacity() < n) reallocate(n);
    copy_construct_range(data(), o.data(), n);
    internal_update_size(n);
    return *this;
  }
  // Heap-mode source: we take its storage and its owner. Inline-mode source: its elements
  // move over and we keep our owner.
  const vector& operator=(vector&& o) noexcept {
    if (this == &o) return *this;
    if (!o.is_inline()) {
      release_storage();
      m_header = o.m_header;
      m_body.heap = o.m_body.heap;
      o.make_moved_from();
    } else {
      clear();
      const unsigned n = o.size();
      if (capacity() < n) reallocate(n);
      relocate_range(data(), o.data(), n);
      internal_update_size(n);
      o.internal_update_size(0);
    }
    return *this;
  }

  // Exchanges complete states, owners included.
  void swap(vector& o) {
    if (this == &o) return;
    if constexpr (N > 0) {
      if (is_inline() && o.is_inline()) {
        swap_inline(o);
        return;
      }
      if (is_inline() || o.is_inline()) {
        vector& in = is_inline() ? *this : o;
        vector& heap = is_inline() ? o : *this;
        const std::uint64_t heapHeader = heap.m_header;
        const HeapFields heapFields = heap.m_body.heap;
        const unsigned n = in.size();
        // The heap vector's counters share storage with its slots: saved above.
        relocate_range(heap.slots(), in.slots(), n);
        heap.m_header = (in.m_header & (vector_detail::kOwnerMask | vector_detail::kMarkerMask)) |
                        address_bits(heap.slots());
        in.m_header = heapHeader;
        in.m_body.heap = heapFields;
        return;
      }
    }
    std::swap(m_header, o.m_header);
    std::swap(m_body.heap, o.m_body.heap);
  }

  // --- Section: size, owner, element access

  unsigned size() const {
    if (is_inline()) return static_cast<unsigned>(m_header >> vector_detail::kMarkerShift) - 1;
    return m_body.heap.count;
  }
  bool empty() const { return size() == 0; }
  unsigned capacity() const { return is_inline() ? N : m_body.heap.capacity; }
  bool is_dynamic() const { return !is_inline(); }
  // False when an inline-mode vector's bytes were copied to another address.
  bool integrity_check() const { return !is_inline() || data() == slots(); }
  EMem::TYPE mem_owner() const {
    return static_cast<EMem::TYPE>((m_header >> vector_detail::kOwnerShift) & 0xFF);
  }
  void set_mem_owner(EMem::TYPE owner) {
    m_header = (m_header & ~vector_detail::kOwnerMask) |
               (static_cast<std::uint64_t>(owner) << vector_detail::kOwnerShift);
  }

  T& operator[](__uint64 i) { return data()[i]; }
  const T& operator[](__uint64 i) const { return data()[i]; }
  T& at(__uint64 i) { return data()[i]; }
  const T& at(__uint64 i) const { return data()[i]; }

  T* data() { return reinterpret_cast<T*>(m_header & vector_detail::kPointerMask); }
  const T* data() const { return reinterpret_cast<const T*>(m_header & vector_detail::kPointerMask); }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size() - 1]; }
  const T& back() const { return data()[size() - 1]; }

  iterator begin() { return iterator(data()); }
  iterator end() { return iterator(data() + size()); }
  const_iterator begin() const { return const_iterator(data()); }
  const_iterator end() const { return const_iterator(data() + size()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  // A reverse iterator points at the element it designates; rend() is one before element 0.
  reverse_iterator rbegin() { return reverse_iterator(shifted(data(), difference_type(size()) - 1)); }
  reverse_iterator rend() { return reverse_iterator(shifted(data(), -1)); }
  const_reverse_iterator rbegin() const { return const_cast<vector*>(this)->rbegin(); }
  const_reverse_iterator rend() const { return const_cast<vector*>(this)->rend(); }
  const_reverse_iterator crbegin() const { return rbegin(); }
  const_reverse_iterator crend() const { return rend(); }

  // Elements between data() and the iterator.
  unsigned index_of(const iterator_base& it) const { return static_cast<unsigned>(it.ptr() - data()); }
  // The first equal element, else end().
  iterator find(const T& v) {
    T* d = data();
    const unsigned n = size();
    for (unsigned i = 0; i < n; ++i)
      if (d[i] == v) return iterator(d + i);
    return end();
  }
  const_iterator find(const T& v) const { return const_cast<vector*>(this)->find(v); }

  bool operator==(const vector& o) const {
    const unsigned n = size();
    if (n != o.size()) return false;
    const T* a = data();
    const T* b = o.data();
    for (unsigned i = 0; i < n; ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }
  bool operator!=(const vector& o) const { return !(*this == o); }

  A get_allocator() const { return A(); }

  // --- Section: capacity

  // Capacity below n: reallocates exactly n.
  void reserve(unsigned n) {
    if (capacity() < n) reallocate(n);
  }
  void reserve_grow_exact(unsigned n) { reserve(n); }

  // Inline: nothing. Heap and empty: back to the empty state. Otherwise the block shrinks to
  // exactly the count (heap mode is kept even when the count would fit inline).
  void release_unused_memory() {
    if (is_inline()) return;
    const unsigned n = m_body.heap.count;
    if (n == 0) {
      destroy();
    } else if (n != m_body.heap.capacity) {
      reallocate(n);
    }
  }

  // --- Section: adding elements

  void push_back(const T& v) { emplace_back_value<const T&>(v); }
  void push_back(T&& v) { emplace_back_value<T&&>(std::move(v)); }

  // Appends a value-initialised element (zero for plain types); returns its address.
  T* push_back_new() {
    const unsigned c = size();
    if (capacity() < c + 1) reallocate(grown_to(c + 1));
    T* p = data() + c;
    ::new (static_cast<void*>(p)) T();
    internal_update_size(c + 1);
    return p;
  }

  // The value becomes element 0; the others keep their order.
  void push_front(const T& v) {
    push_back(v);
    rotate(data(), data() + size() - 1, data() + size());
  }
  // A value-initialised element 0; returns its address.
  T* push_front_new() {
    push_back_new();
    rotate(data(), data() + size() - 1, data() + size());
    return data();
  }

  // Inserts before pos (at 0 when empty); returns the new element's position. The value may
  // be an element of this vector.
  iterator insert(const_iterator pos, T&& v) { return insert_one(pos, std::move(v)); }
  iterator insert(const_iterator pos, const T& v) { return insert_one(pos, T(v)); }

  // Inserts n copies before pos; n = 0 returns pos unchanged. The value may be an element
  // of this vector.
  iterator insert(const_iterator pos, const T& v, unsigned n) {
    if (n == 0) return iterator(pos.ptr());
    const unsigned c = size();
    if (c == 0) {
      const T value(v);
      if (capacity() < n) reallocate(grown_to(n));
      fill_gap(0, n, value, 0);
      internal_update_size(n);
      return begin();
    }
    const unsigned index = static_cast<unsigned>(pos.ptr() - data());
    const T value(v);  // v may live in the storage that moves below
    if (capacity() < c + n) reallocate(grown_to(c + n));
    if (index < c) slide_right(index, n);
    fill_gap(index, n, value, c);
    internal_update_size(c + n);
    return iterator(data() + index);
  }

  // Inserts [first, last) before pos; the range may come from this vector.
  template <class It>
    requires std::forward_iterator<It>
  iterator insert(const_iterator pos, It first, It last) {
    const unsigned n = static_cast<unsigned>(std::distance(first, last));
    if (n == 0) return iterator(pos.ptr());
    const unsigned c = size();
    const unsigned index = c == 0 ? 0 : static_cast<unsigned>(pos.ptr() - data());
    if constexpr (std::contiguous_iterator<It>) {
      const T* src = std::to_address(first);
      if (vector_detail::PointsInto(src, data(), data() + c) ||
          vector_detail::PointsInto(data(), src, src + n)) {
        vector<T, vector_allocators::heap_allocator<T>, 0> copy;
        copy.append(src, n);
        return insert(const_iterator(data() + index), copy.begin(), copy.end());
      }
    }
    if (capacity() < c + n) reallocate(grown_to(c + n));
    if (index < c) slide_right(index, n);
    T* d = data();
    for (unsigned i = index; i < index + n; ++i, ++first) {
      if (i < c)
        d[i] = *first;
      else
        ::new (static_cast<void*>(d + i)) T(*first);
    }
    internal_update_size(c + n);
    return iterator(data() + index);
  }

  // Copies n elements to the end (they may be elements of this vector); returns the index of
  // the first appended one.
  unsigned append(const T* p, unsigned n) {
    const unsigned c = size();
    if (capacity() < c + n) {
      const T* d = data();
      if (n != 0 && vector_detail::PointsInto(p, d, d + c)) {
        // The source moves with the storage: find it again at the same index.
        const std::size_t offset = static_cast<std::size_t>(elements_between(d, p));
        reallocate(grown_to(c + n));
        p = data() + offset;
      } else {
        reallocate(grown_to(c + n));
      }
    }
    copy_construct_range(data() + c, p, n);
    internal_update_size(c + n);
    return c;
  }

  // Frees our storage and takes ownership of a block of n elements from our allocator.
  void attach(T* block, unsigned n) {
    destroy();
    m_header = (m_header & vector_detail::kOwnerMask) | address_bits(block);
    m_body.heap.count = n;
    m_body.heap.capacity = n;
  }

  // --- Section: removing elements

  // The vector must not be empty.
  void pop_back() {
    const unsigned c = size() - 1;
    destroy_elements(data() + c, 1);
    internal_update_size(c);
  }
  // Removes element 0 keeping the order of the rest; nothing when empty.
  void pop_front() {
    const unsigned c = size();
    if (c == 0) return;
    rotate(data(), data() + 1, data() + c);
    destroy_elements(data() + c - 1, 1);
    internal_update_size(c - 1);
  }

  // Removes [first, last), moving the tail down; returns first. A null first erases nothing.
  iterator erase(iterator first, iterator last) {
    if (first.ptr() == nullptr) return first;
    if (last.ptr() > first.ptr()) {
      const unsigned from = static_cast<unsigned>(first.ptr() - data());
      const unsigned to = static_cast<unsigned>(last.ptr() - data());
      remove_range(from, to);
    }
    return first;
  }
  iterator erase(iterator it) { return erase(it, it + 1); }
  // Removes the elements from first down to, not including, last; returns last. A null first
  // yields a null iterator.
  reverse_iterator erase(reverse_iterator first, reverse_iterator last) {
    if (first.ptr() == nullptr) return reverse_iterator();
    if (first.ptr() > last.ptr()) {
      // last may be rend(), one before element 0: indexes are taken on addresses.
      const difference_type lastIndex = elements_between(data(), last.ptr());
      const difference_type firstIndex = elements_between(data(), first.ptr());
      remove_range(static_cast<unsigned>(lastIndex + 1), static_cast<unsigned>(firstIndex + 1));
    }
    return last;
  }
  reverse_iterator erase(reverse_iterator it) { return erase(it, it + 1); }

  // Removes every equal element, filling each hole with the last element (order not kept).
  // Returns the number removed.
  unsigned remove(const T& v) {
    if (vector_detail::PointsInto(&v, data(), data() + size())) {
      const T copy(v);
      return remove(copy);
    }
    unsigned c = size();
    T* d = data();
    unsigned removed = 0;
    for (unsigned i = 0; i < c;) {
      if (d[i] == v) {
        --c;
        if (i != c) d[i] = std::move(d[c]);
        destroy_elements(d + c, 1);
        ++removed;
      } else {
        ++i;
      }
    }
    internal_update_size(c);
    return removed;
  }
  // Removes every equal element keeping the order; returns the number removed.
  int remove_stable(const T& v) {
    if (vector_detail::PointsInto(&v, data(), data() + size())) {
      const T copy(v);
      return remove_stable(copy);
    }
    const unsigned c = size();
    T* d = data();
    unsigned kept = 0;
    for (unsigned i = 0; i < c; ++i) {
      if (d[i] == v) continue;
      if (kept != i) d[kept] = std::move(d[i]);
      ++kept;
    }
    destroy_elements(d + kept, c - kept);
    internal_update_size(kept);
    return static_cast<int>(c - kept);
  }
  // False when i is at or past the count; otherwise the last element fills slot i.
  bool remove_at(unsigned i) {
    const unsigned c = size();
    if (i >= c) return false;
    T* d = data();
    if (i != c - 1) d[i] = std::move(d[c - 1]);
    destroy_elements(d + c - 1, 1);
    internal_update_size(c - 1);
    return true;
  }
  // False when i is at or past the count; otherwise the elements after i move down.
  bool remove_at_stable(unsigned i) {
    if (i >= size()) return false;
    remove_range(i, i + 1);
    return true;
  }

  // Destroys the elements (last first); mode and storage are kept.
  void clear() {
    destroy_elements(data(), size());
    internal_update_size(0);
  }

  // --- Section: sizing

  // Grows with value-initialised elements (storage exactly n) or destroys the surplus.
  void resize(unsigned n) {
    const unsigned c = size();
    if (n > c) {
      if (capacity() < n) reallocate(n);
      value_construct_range(data() + c, n - c);
      internal_update_size(n);
    } else if (n < c) {
      destroy_elements(data() + n, c - n);
      internal_update_size(n);
    }
  }
  // As resize(n), new elements copied from v (which may be an element of this vector).
  void resize(unsigned n, const T& v) {
    const unsigned c = size();
    if (n > c) {
      if (capacity() < n) {
        const T value(v);  // v may be one of our elements
        reallocate(n);
        fill_gap(c, n - c, value, c);
      } else {
        fill_gap(c, n - c, v, c);
      }
      internal_update_size(n);
    } else if (n < c) {
      destroy_elements(data() + n, c - n);
      internal_update_size(n);
    }
  }
  // As resize(n) without initialising new slots of plain types (others are value-initialised).
  void resize_no_meminit(unsigned n) {
    const unsigned c = size();
    if (n > c) {
      if (capacity() < n) reallocate(n);
      if constexpr (!std::is_trivially_default_constructible_v<T>) value_construct_range(data() + c, n - c);
      internal_update_size(n);
    } else if (n < c) {
      destroy_elements(data() + n, c - n);
      internal_update_size(n);
    }
  }
  // Below the count: no change at all. Otherwise sets the count without initialising new
  // slots of plain types (others are value-initialised).
  void setsize_ctorless(unsigned n) {
    const unsigned c = size();
    if (n < c) return;
    if (capacity() < n) reallocate(n);
    if constexpr (!std::is_trivially_default_constructible_v<T>) value_construct_range(data() + c, n - c);
    internal_update_size(n);
  }

  // Hands the storage to the caller, who then owns the returned block (of our allocator in
  // heap mode, of malloc for exactly the count when inline). Writes count and capacity through
  // the non-null pointers; the vector is left without elements.
  T* detach(unsigned* count, unsigned* cap) {
    const unsigned c = size();
    if (count) *count = c;
    if (cap) *cap = capacity();
    if (!is_inline()) {
      T* block = data();
      make_moved_from();
      return block;
    }
    T* block = static_cast<T*>(std::malloc(static_cast<std::size_t>(c) * sizeof(T)));
    relocate_range(block, data(), c);
    internal_update_size(0);
    return block;
  }

 protected:
  T* pointer(__uint64 i) { return data() + i; }
  const T* pointer(__uint64 i) const { return data() + i; }

 private:
  struct HeapFields {
    std::uint32_t count;
    std::uint32_t capacity;
  };
  union Body {
    HeapFields heap;
    alignas(N == 0 ? 1 : alignof(T)) unsigned char slots[N == 0 ? 1 : N * sizeof(T)];
  };

  static constexpr bool kPlain = vector_detail::kPlain<T>;
  static std::uint64_t address_bits(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) & vector_detail::kPointerMask;
  }

  static T* shifted(T* p, difference_type n) {
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(p) +
                                static_cast<std::uintptr_t>(n * difference_type(sizeof(T))));
  }
  static difference_type elements_between(const T* from, const T* to) {
    return static_cast<difference_type>(reinterpret_cast<std::uintptr_t>(to) -
                                        reinterpret_cast<std::uintptr_t>(from)) /
           difference_type(sizeof(T));
  }

  bool is_inline() const {
    if constexpr (N == 0) {
      return false;
    } else {
      return (m_header >> vector_detail::kMarkerShift) != 0;
    }
  }
  T* slots() { return reinterpret_cast<T*>(m_body.slots); }
  const T* slots() const { return reinterpret_cast<const T*>(m_body.slots); }
  void set_data_pointer(T* p) { m_header = (m_header & ~vector_detail::kPointerMask) | address_bits(p); }

  // Empty state of this N with the given owner.
  void internal_initialize(EMem::TYPE owner) {
    const std::uint64_t tag = static_cast<std::uint64_t>(owner) << vector_detail::kOwnerShift;
    if constexpr (N == 0) {
      m_header = tag;
      m_body.heap.count = 0;
      m_body.heap.capacity = 0;
    } else {
      m_header = tag | (std::uint64_t{1} << vector_detail::kMarkerShift) | address_bits(m_body.slots);
    }
    stats_create();
  }
  // Heap mode without storage, owner kept.
  void make_moved_from() {
    m_header &= vector_detail::kOwnerMask;
    m_body.heap.count = 0;
    m_body.heap.capacity = 0;
  }
  void internal_update_size(unsigned n) {
    if (is_inline()) {
      m_header = (m_header & ~vector_detail::kMarkerMask) |
                 (static_cast<std::uint64_t>(n + 1) << vector_detail::kMarkerShift);
    } else {
      m_body.heap.count = n;
    }
    stats_update_size();
  }
  // Destroys elements and a heap block; the header is left for the caller to reset.
  void release_storage() {
    destroy_elements(data(), size());
    if (!is_inline()) {
      T* block = data();
      if (block) A().deallocate(block, m_body.heap.capacity);
    }
    stats_remove();
  }

  unsigned grown_capacity() const { return (capacity() * 3u + 1u) / 2u; }
  unsigned grown_to(unsigned needed) const {
    const unsigned g = grown_capacity();
    return needed > g ? needed : g;
  }
  void reserve_grow(unsigned n) {
    if (capacity() < n) reallocate(grown_to(n));
  }
  void grow(unsigned n) { reallocate(grown_to(n)); }
  void grow_exact(unsigned n) { reallocate(n); }

  void reallocate(unsigned n) {
    const EMem::TYPE owner = mem_owner();
    if (is_inline()) {
      if (n <= N) return;
      const unsigned c = size();
      T* block;
      if constexpr (kPlain) {
        block = A().reallocate(owner, nullptr, 0, n);
        if (c) std::memcpy(static_cast<void*>(block), slots(), static_cast<std::size_t>(c) * sizeof(T));
      } else {
        block = A().allocate(owner, n);
        relocate_range(block, slots(), c);
      }
      // The counters overlap the old slots: written only after the elements left them.
      m_header = (m_header & vector_detail::kOwnerMask) | address_bits(block);
      m_body.heap.count = c;
      m_body.heap.capacity = n;
    } else {
      T* old = data();
      if constexpr (kPlain) {
        set_data_pointer(A().reallocate(owner, old, m_body.heap.count, n));
      } else {
        T* block = n ? A().allocate(owner, n) : nullptr;
        relocate_range(block, old, m_body.heap.count);
        if (old) A().deallocate(old, m_body.heap.capacity);
        set_data_pointer(block);
      }
      m_body.heap.capacity = n;
    }
    stats_inc_realloc(data());
  }

  template <class U>
  void emplace_back_value(U&& v) {
    const unsigned c = size();
    if (capacity() < c + 1) [[unlikely]] {
      // v may be one of our elements: take it before the old block goes away.
      T value(std::forward<U>(v));
      reallocate(grown_to(c + 1));
      ::new (static_cast<void*>(data() + c)) T(std::move(value));
      internal_update_size(c + 1);
      return;
    }
    ::new (static_cast<void*>(data() + c)) T(std::forward<U>(v));
    internal_update_size(c + 1);
  }

  iterator insert_one(const_iterator pos, T&& v) {
    const unsigned c = size();
    if (c == 0) {
      if (capacity() < 1) reallocate(grown_to(1));
      ::new (static_cast<void*>(data())) T(std::move(v));
      internal_update_size(1);
      return begin();
    }
    const unsigned index = static_cast<unsigned>(pos.ptr() - data());
    T value(std::move(v));  // v may live in the storage that moves below
    if (capacity() < c + 1) reallocate(grown_to(c + 1));
    T* d = data();
    if (index < c) {
      slide_right(index, 1);
      d[index] = std::move(value);
    } else {
      ::new (static_cast<void*>(d + index)) T(std::move(value));
    }
    internal_update_size(c + 1);
    return iterator(d + index);
  }

  // Writes v into the n slots from pos; slots below `live` hold (moved-from) elements and are
  // assigned, the rest are constructed.
  void fill_gap(unsigned pos, unsigned n, const T& v, unsigned live) {
    T* d = data();
    for (unsigned i = pos; i < pos + n; ++i) {
      if constexpr (kPlain) {
        std::memcpy(static_cast<void*>(d + i), &v, sizeof(T));
      } else if (i < live) {
        d[i] = v;
      } else {
        ::new (static_cast<void*>(d + i)) T(v);
      }
    }
  }
  // Moves [pos, count) up n slots; the count is unchanged. Afterwards the slots
  // [pos, min(pos + n, count)) hold moved-from elements and the rest of the gap is raw.
  void slide_right(unsigned pos, unsigned n) {
    const unsigned c = size();
    T* d = data();
    if constexpr (kPlain) {
      std::memmove(static_cast<void*>(d + pos + n), d + pos, static_cast<std::size_t>(c - pos) * sizeof(T));
    } else {
      for (unsigned i = c; i-- > pos;) {
        if (i + n >= c)
          ::new (static_cast<void*>(d + i + n)) T(std::move(d[i]));
        else
          d[i + n] = std::move(d[i]);
      }
    }
  }
  // Moves [pos, count) down n slots; the count is unchanged and the last n slots keep
  // moved-from elements for the caller to destroy.
  void slide_left(unsigned pos, unsigned n) {
    const unsigned c = size();
    T* d = data();
    if constexpr (kPlain) {
      std::memmove(static_cast<void*>(d + pos - n), d + pos, static_cast<std::size_t>(c - pos) * sizeof(T));
    } else {
      for (unsigned i = pos; i < c; ++i) d[i - n] = std::move(d[i]);
    }
  }
  void remove_range(unsigned from, unsigned to) {
    const unsigned c = size();
    slide_left(to, to - from);
    destroy_elements(data() + c - (to - from), to - from);
    internal_update_size(c - (to - from));
  }

  // Last to first, as owners of linked elements expect.
  static void destroy_elements(T* first, unsigned count) {
    if constexpr (!kPlain) {
      for (unsigned i = count; i-- > 0;) first[i].~T();
    } else {
      (void)first;
      (void)count;
    }
  }
  static void copy_construct_range(T* dst, const T* src, unsigned n) {
    if constexpr (kPlain) {
      if (n) std::memcpy(static_cast<void*>(dst), src, static_cast<std::size_t>(n) * sizeof(T));
    } else {
      for (unsigned i = 0; i < n; ++i) ::new (static_cast<void*>(dst + i)) T(src[i]);
    }
  }
  // Move-constructs every element in order, then destroys every source element in order.
  static void relocate_range(T* dst, T* src, unsigned n) {
    if constexpr (kPlain) {
      if (n) std::memcpy(static_cast<void*>(dst), src, static_cast<std::size_t>(n) * sizeof(T));
    } else {
      for (unsigned i = 0; i < n; ++i) ::new (static_cast<void*>(dst + i)) T(std::move(src[i]));
      for (unsigned i = 0; i < n; ++i) src[i].~T();
    }
  }
  static void value_construct_range(T* dst, unsigned n) {
    if constexpr (std::is_trivially_default_constructible_v<T> && kPlain) {
      if (n) std::memset(static_cast<void*>(dst), 0, static_cast<std::size_t>(n) * sizeof(T));
    } else {
      for (unsigned i = 0; i < n; ++i) ::new (static_cast<void*>(dst + i)) T();
    }
  }

  void swap_inline(vector& o) {
    T* a = slots();
    T* b = o.slots();
    const unsigned na = size();
    const unsigned nb = o.size();
    if constexpr (kPlain) {
      unsigned char tmp[sizeof(m_body.slots)];
      std::memcpy(tmp, m_body.slots, sizeof(tmp));
      std::memcpy(m_body.slots, o.m_body.slots, sizeof(tmp));
      std::memcpy(o.m_body.slots, tmp, sizeof(tmp));
    } else {
      const unsigned common = na < nb ? na : nb;
      for (unsigned i = 0; i < common; ++i) {
        T t(std::move(a[i]));
        a[i] = std::move(b[i]);
        b[i] = std::move(t);
      }
      if (na > common) relocate_range(b + common, a + common, na - common);
      if (nb > common) relocate_range(a + common, b + common, nb - common);
    }
    const std::uint64_t tagMask = vector_detail::kOwnerMask | vector_detail::kMarkerMask;
    const std::uint64_t ta = m_header & tagMask;
    m_header = (m_header & ~tagMask) | (o.m_header & tagMask);
    o.m_header = (o.m_header & ~tagMask) | ta;
  }

  // Statistics hooks: compiled in, empty.
  void stats_create() {}
  void stats_remove() {}
  void stats_update_size() {}
  void stats_inc_realloc(T*) {}

  std::uint64_t m_header;
  Body m_body;
};

// The same array with memory owner M; copies and assignments are those of kvl::vector, so a
// copy takes its source's owner.
template <int M, class T, class A = vector_allocators::heap_allocator<T>, unsigned N = 0>
class vectorm : public vector<T, A, N> {
  using base = vector<T, A, N>;
  static_assert(M >= 0 && M <= 255, "memory owners are 8-bit");

 public:
  vectorm() : base(static_cast<EMem::TYPE>(M)) {}
  vectorm(std::initializer_list<T> list) : base(static_cast<EMem::TYPE>(M), list) {}
  explicit vectorm(EMem::TYPE owner) : base(owner) {}
  vectorm(const vectorm&) = default;
  vectorm(vectorm&&) noexcept = default;
  vectorm(const base& o) : base(o) {}
  vectorm(base&& o) noexcept : base(std::move(o)) {}
  vectorm& operator=(const vectorm& o) {
    base::operator=(o);
    return *this;
  }
  vectorm& operator=(vectorm&& o) noexcept {
    base::operator=(std::move(o));
    return *this;
  }
  using base::operator=;
};

// Layout pins: code and data read these words directly.
static_assert(sizeof(vector<void*, vector_allocators::heap_allocator<void*>, 1>) == 16);
static_assert(sizeof(vector<void*, vector_allocators::heap_allocator<void*>, 0>) == 16);
static_assert(sizeof(vector<char, vector_allocators::heap_allocator<char>, 8>) == 16);
static_assert(sizeof(vector<std::uint16_t, vector_allocators::heap_allocator<std::uint16_t>, 4>) == 16);
static_assert(sizeof(vector<std::uint32_t, vector_allocators::heap_allocator<std::uint32_t>, 2>) == 16);
static_assert(sizeof(vector<std::uint64_t, vector_allocators::heap_allocator<std::uint64_t>, 16>) == 8 + 16 * 8);
static_assert(sizeof(vectorm<93, void*, vector_allocators::heap_allocator<void*>, 1>) == 16);

}  // namespace kvl
