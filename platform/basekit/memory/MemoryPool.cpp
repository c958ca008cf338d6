#include "platform/basekit/memory/MemoryPool.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/basekit/logger/Logger.h"

namespace {

const core::logger::LogCategory kPoolLog("Memory");
constexpr std::size_t kPoolAlignment = 16;

void* PoolDefaultAlloc(void*, std::size_t size, std::size_t alignment) {
  const std::size_t rounded = (size + alignment - 1) & ~(alignment - 1);
  return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}
void PoolDefaultFree(void*, void* block) { std::free(block); }

struct PoolBlockInfo {
  std::size_t size;
  std::uint64_t tag;
};

}  // namespace

namespace kernel {

// Blocks are looked up in a table rather than trusted from a header in front of them, so a
// stray pointer is reported without reading memory it does not own.
struct pool_descriptor {
  pool_settings settings;
  std::string name;
  std::mutex lock;
  std::unordered_map<void*, PoolBlockInfo> blocks;
  std::size_t bytes = 0;
  std::size_t peakBytes = 0;
};

int pool_create(const pool_settings& settings, pool_descriptor** out) {
  if (!out) return POOL_INVALID_ARGUMENT;
  auto* pool = new pool_descriptor();
  pool->settings = settings;
  if (!pool->settings.alloc || !pool->settings.free) {
    pool->settings.alloc = PoolDefaultAlloc;
    pool->settings.free = PoolDefaultFree;
  }
  pool->name = settings.name ? settings.name : "";
  pool->settings.name = pool->name.c_str();
  *out = pool;
  return POOL_OK;
}

int pool_allocate(pool_descriptor* pool, std::size_t size, std::uint64_t tag, pool_allocation* out) {
  if (out) *out = {};
  if (!pool || !out) return POOL_INVALID_ARGUMENT;
  void* p = pool->settings.alloc(pool->settings.context, size, kPoolAlignment);
  if (!p) {
    SC_LOGC_ERROR(kPoolLog, "pool '{}': out of memory for {} bytes", pool->name, size);
    return POOL_OUT_OF_MEMORY;
  }
  std::lock_guard<std::mutex> guard(pool->lock);
  pool->blocks.emplace(p, PoolBlockInfo{size, tag});
  pool->bytes += size;
  if (pool->bytes > pool->peakBytes) pool->peakBytes = pool->bytes;
  *out = {p, size};
  return POOL_OK;
}

int pool_reallocate(pool_descriptor* pool, void* block, std::size_t size, std::uint64_t tag,
                    pool_allocation* out) {
  if (!block) return pool_allocate(pool, size, tag, out);
  if (out) *out = {};
  if (!pool || !out) return POOL_INVALID_ARGUMENT;
  std::size_t oldSize = 0;
  {
    std::lock_guard<std::mutex> guard(pool->lock);
    auto it = pool->blocks.find(block);
    if (it == pool->blocks.end()) {
      SC_LOGC_ERROR(kPoolLog, "pool '{}': reallocate of unknown block {}; refused", pool->name, block);
      return POOL_UNKNOWN_BLOCK;
    }
    if (it->second.tag != tag) {
      SC_LOGC_ERROR(kPoolLog, "pool '{}': reallocate with tag {:#x} of a block tagged {:#x}; refused",
                    pool->name, tag, it->second.tag);
      return POOL_WRONG_TAG;
    }
    oldSize = it->second.size;
  }
  pool_allocation fresh;
  const int status = pool_allocate(pool, size, tag, &fresh);
  if (status != POOL_OK) return status;
  std::memcpy(fresh.base, block, oldSize < size ? oldSize : size);
  pool_deallocate(pool, block, tag);
  *out = fresh;
  return POOL_OK;
}

int pool_deallocate(pool_descriptor* pool, void* block, std::uint64_t tag) {
  if (!pool || !block) return POOL_INVALID_ARGUMENT;
  {
    std::lock_guard<std::mutex> guard(pool->lock);
    auto it = pool->blocks.find(block);
    if (it == pool->blocks.end()) {
      SC_LOGC_ERROR(kPoolLog, "pool '{}': deallocate of unknown block {}; refused", pool->name, block);
      return POOL_UNKNOWN_BLOCK;
    }
    if (it->second.tag != tag) {
      SC_LOGC_ERROR(kPoolLog, "pool '{}': deallocate with tag {:#x} of a block tagged {:#x}; refused",
                    pool->name, tag, it->second.tag);
      return POOL_WRONG_TAG;
    }
    pool->bytes -= it->second.size;
    pool->blocks.erase(it);
  }
  pool->settings.free(pool->settings.context, block);
  return POOL_OK;
}

int pool_compact(pool_descriptor* pool) { return pool ? POOL_OK : POOL_INVALID_ARGUMENT; }

int pool_query_memory_usage(pool_descriptor* pool, pool_usage* out) {
  if (!pool || !out) return POOL_INVALID_ARGUMENT;
  std::lock_guard<std::mutex> guard(pool->lock);
  out->blocks = pool->blocks.size();
  out->bytes = pool->bytes;
  out->peak_bytes = pool->peakBytes;
  return POOL_OK;
}

int pool_destroy(pool_descriptor* pool) {
  if (!pool) return POOL_INVALID_ARGUMENT;
  for (const auto& entry : pool->blocks) pool->settings.free(pool->settings.context, entry.first);
  delete pool;
  return POOL_OK;
}

const char* pool_name(const pool_descriptor* pool) { return pool ? pool->name.c_str() : ""; }

}  // namespace kernel
