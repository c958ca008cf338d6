#pragma once
// The storage functions behind kvl::vector_allocators::memory_pool_allocator: blocks of a
// basekit memory pool, sized in bytes.
#include <cstddef>

namespace kernel {
struct pool_descriptor;
}

namespace kvl::vector_allocators::impl {

// A block of `bytes` from the pool; null (logged) when the pool is null or refuses.
void* memory_pool_allocator_allocate(std::size_t bytes, kernel::pool_descriptor* pool);
// Resizes a block of the pool keeping its bytes; a null block allocates. Null (logged) on
// failure, the old block then stays valid.
void* memory_pool_allocator_reallocate(void* block, std::size_t bytes, kernel::pool_descriptor* pool);
// Gives a block back; null blocks are ignored, foreign blocks are logged and left alone.
void memory_pool_allocator_deallocate(void* block, kernel::pool_descriptor* pool);

}  // namespace kvl::vector_allocators::impl
