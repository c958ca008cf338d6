#pragma once
// The stateless storage policies of kvl::vector. Each offers allocate(owner, n),
// reallocate(owner, block, oldN, newN) (a null block allocates) and deallocate(block, n);
// counts are in elements. None of them tests for exhaustion: the containers do not either.
#include <cstdlib>

#include "platform/basekit/memory/EMem.h"
#include "platform/basekit/memory/MemoryPoolAllocator.h"

namespace kvl::vector_allocators {

// The C run-time heap. The owner tag is carried for accounting only.
template <class T>
struct heap_allocator {
  // Null when the heap is exhausted.
  static T* allocate(EMem::TYPE, unsigned n) {
    return static_cast<T*>(std::malloc(static_cast<std::size_t>(n) * sizeof(T)));
  }
  // realloc semantics: the first oldN elements survive; null when the heap is exhausted.
  static T* reallocate(EMem::TYPE, T* block, unsigned, unsigned n) {
    return static_cast<T*>(std::realloc(block, static_cast<std::size_t>(n) * sizeof(T)));
  }
  static void deallocate(T* block, unsigned) { std::free(block); }
};

// A basekit memory pool. P names the pool: it provides
// `static kernel::pool_descriptor* descriptor()`.
template <class T, class P>
struct memory_pool_allocator {
  // Null when the pool cannot serve the request (logged by the pool).
  static T* allocate(EMem::TYPE, unsigned n) {
    return static_cast<T*>(
        impl::memory_pool_allocator_allocate(static_cast<std::size_t>(n) * sizeof(T), P::descriptor()));
  }
  static T* reallocate(EMem::TYPE, T* block, unsigned, unsigned n) {
    return static_cast<T*>(impl::memory_pool_allocator_reallocate(
        block, static_cast<std::size_t>(n) * sizeof(T), P::descriptor()));
  }
  static void deallocate(T* block, unsigned) {
    impl::memory_pool_allocator_deallocate(block, P::descriptor());
  }
};

}  // namespace kvl::vector_allocators
