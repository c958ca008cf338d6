#pragma once
// kernel pools: named, tagged memory pools. Every block is taken and given back with the
// 8-byte tag of its user, so a block returned by the wrong code or to the wrong pool is
// refused instead of corrupting another owner's memory. Thread-safe per pool.
#include <cstddef>
#include <cstdint>

#include "platform/basekit/memory/EMem.h"

namespace kernel {

struct pool_descriptor;

// Status of every pool operation: 0 is success.
enum pool_status : int {
  POOL_OK = 0,
  POOL_INVALID_ARGUMENT = 1,
  POOL_OUT_OF_MEMORY = 2,
  POOL_WRONG_TAG = 3,
  POOL_UNKNOWN_BLOCK = 4,
};

// Callbacks that obtain and release the pool's memory (aligned heap blocks as a rule).
using pool_alloc_fn = void* (*)(void* context, std::size_t size, std::size_t alignment);
using pool_free_fn = void (*)(void* context, void* block);

// Creation record. Null callbacks use the C runtime's aligned heap.
struct pool_settings {
  pool_alloc_fn alloc = nullptr;
  pool_free_fn free = nullptr;
  void* context = nullptr;
  EMem::TYPE memory_type = EMem::MEM_DEFAULT;
  std::uint32_t kind = 4;
  std::size_t size = 0;  // the size parameter of the pool (granularity hint, bytes)
  const char* name = nullptr;
};

struct pool_allocation {
  void* base = nullptr;
  std::size_t size = 0;
};

struct pool_usage {
  std::size_t blocks = 0;
  std::size_t bytes = 0;
  std::size_t peak_bytes = 0;
};

// Packs eight ASCII characters into a tag, first character in the lowest byte
// ("cbs!ecls" -> 0x736C636521736263).
constexpr std::uint64_t make_pool_tag(const char (&text)[9]) {
  std::uint64_t tag = 0;
  for (int i = 7; i >= 0; --i) tag = (tag << 8) | static_cast<std::uint8_t>(text[i]);
  return tag;
}

// Creates a pool; POOL_INVALID_ARGUMENT when out is null.
int pool_create(const pool_settings& settings, pool_descriptor** out);
// A block of `size` bytes (16-byte aligned) for `tag`; POOL_OUT_OF_MEMORY leaves *out empty.
int pool_allocate(pool_descriptor* pool, std::size_t size, std::uint64_t tag, pool_allocation* out);
// Resizes a block of this pool and tag keeping its bytes (a null block allocates). On failure
// the old block stays valid and *out is empty.
int pool_reallocate(pool_descriptor* pool, void* block, std::size_t size, std::uint64_t tag,
                    pool_allocation* out);
// Gives a block back. A block of another pool or tag is refused (logged) and stays allocated.
int pool_deallocate(pool_descriptor* pool, void* block, std::uint64_t tag);
// Returns memory the pool no longer needs to the system; always POOL_OK for a valid pool.
int pool_compact(pool_descriptor* pool);
// Live blocks and bytes of the pool.
int pool_query_memory_usage(pool_descriptor* pool, pool_usage* out);
// Destroys the pool; blocks still taken from it go with it.
int pool_destroy(pool_descriptor* pool);
// The pool's name ("" for a null pool).
const char* pool_name(const pool_descriptor* pool);

}  // namespace kernel
