#pragma once
// kvl::vector_allocators::frame_allocator: vector storage from the calling thread's per-frame
// arena of dumpkit. Blocks live until the thread's arena is reset (doDavavOziziDozur); nothing
// is ever freed, so a frame vector must not outlive the frame it was filled in.
#include "platform/basekit/memory/EMem.h"
#include "platform/dumpkit/DumpKit.h"

namespace kvl::vector_allocators {

template <class T>
struct frame_allocator {
  static constexpr std::size_t kAlignment = alignof(T) < 4 ? 4 : alignof(T);

  // Null only when the process is out of memory.
  static T* allocate(EMem::TYPE, unsigned n) {
    return static_cast<T*>(mdFrameAlloc(static_cast<std::size_t>(n) * sizeof(T), kAlignment));
  }
  static T* reallocate(EMem::TYPE, T* block, unsigned oldN, unsigned n) {
    return static_cast<T*>(mdFrameRealloc(block, static_cast<std::size_t>(oldN) * sizeof(T),
                                          static_cast<std::size_t>(n) * sizeof(T), kAlignment));
  }
  // Frame blocks go back all at once when the arena is reset.
  static void deallocate(T*, unsigned) {}
};

}  // namespace kvl::vector_allocators
