#include "platform/basekit/memory/MemoryPoolAllocator.h"

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/memory/MemoryPool.h"

namespace {
constexpr std::uint64_t kVectorPoolTag = kernel::make_pool_tag("kvl!vect");
}

namespace kvl::vector_allocators::impl {

void* memory_pool_allocator_allocate(std::size_t bytes, kernel::pool_descriptor* pool) {
  if (!pool) {
    SC_LOG_ERROR("memory_pool_allocator: allocate of {} bytes without a pool", bytes);
    return nullptr;
  }
  kernel::pool_allocation a;
  return kernel::pool_allocate(pool, bytes, kVectorPoolTag, &a) == kernel::POOL_OK ? a.base : nullptr;
}

void* memory_pool_allocator_reallocate(void* block, std::size_t bytes, kernel::pool_descriptor* pool) {
  if (!pool) {
    SC_LOG_ERROR("memory_pool_allocator: reallocate of {} bytes without a pool", bytes);
    return nullptr;
  }
  kernel::pool_allocation a;
  return kernel::pool_reallocate(pool, block, bytes, kVectorPoolTag, &a) == kernel::POOL_OK ? a.base : nullptr;
}

void memory_pool_allocator_deallocate(void* block, kernel::pool_descriptor* pool) {
  if (!block) return;
  if (!pool) {
    SC_LOG_ERROR("memory_pool_allocator: deallocate of {} without a pool; leaked", block);
    return;
  }
  kernel::pool_deallocate(pool, block, kVectorPoolTag);
}

}  // namespace kvl::vector_allocators::impl
