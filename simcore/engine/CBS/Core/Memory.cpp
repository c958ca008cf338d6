#include "simcore/engine/CBS/Core/Memory.h"

#include <atomic>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/memory/MemoryPool.h"

namespace cbs::memory::impl {

namespace {

const core::logger::LogCategory kCbsMemoryFatalCategory{"Fatal"};

[[noreturn]] void CbsMemoryFailure() {
  SC_LOGC_FATAL(kCbsMemoryFatalCategory, "CBS memory allocator failure");
  errors::detail::handle_abort();
}

struct CbsPoolRow {
  const char* name;
  EMem::TYPE type;
  std::size_t size;
};
constexpr CbsPoolRow kCbsPoolRows[kCategoryCount] = {
    {"Entity Component Collection", EMem::MEM_CBS, 0x40000},
    {"Entity Fields Container", EMem::MEM_CBS, 0x40000},
    {"Calls", EMem::MEM_CBS, 0x20000},
    {"Pcid Paths", EMem::MEM_CBS_PATHS, 0x40000},
    {"Component Enumerators", EMem::MEM_CBS, 0x10000},
    {"Persistent Storage", EMem::MEM_CBS_PERSISTENT, 0x200000},
};
// Read as six little-endian 64-bit words, one per category.
constexpr char kCbsTags[] = "cbs!eclscbs!fldccbs!callcbs!pathcbs!fcmpcbs!pstg";

std::uint64_t CbsTag(int category) {
  std::uint64_t tag = 0;
  for (int i = 7; i >= 0; --i) tag = (tag << 8) | static_cast<std::uint8_t>(kCbsTags[category * 8 + i]);
  return tag;
}

constexpr std::uint64_t kCbsReceiverTag = kernel::make_pool_tag("cbs!rcvr");
constexpr std::uint64_t kCbsPipeSetTag = kernel::make_pool_tag("cbs!dmps");

struct CbsMemoryState {
  kernel::pool_descriptor* pools[kCategoryCount] = {};
  kernel::pool_descriptor* receivers = nullptr;
  kernel::pool_descriptor* pipeSets = nullptr;
  std::atomic<std::uint64_t> compactions{0};

  CbsMemoryState() {
    for (int c = 0; c < kCategoryCount; ++c) {
      kernel::pool_settings settings;
      settings.memory_type = kCbsPoolRows[c].type;
      settings.kind = 4;
      settings.size = kCbsPoolRows[c].size;
      settings.name = kCbsPoolRows[c].name;
      if (kernel::pool_create(settings, &pools[c]) != kernel::POOL_OK) CbsMemoryFailure();
    }
    // The kit has no slab type: fixed-size cells come from pools of their own.
    kernel::pool_settings cells;
    cells.memory_type = EMem::MEM_CBS;
    cells.kind = 2;
    cells.size = 0x40000;
    cells.name = "CBS MessagePipeReceivers";
    if (kernel::pool_create(cells, &receivers) != kernel::POOL_OK) CbsMemoryFailure();
    cells.size = 0x20000;
    cells.name = "CBS DynamicMessagePipeSets";
    if (kernel::pool_create(cells, &pipeSets) != kernel::POOL_OK) CbsMemoryFailure();
  }
};

// Never destroyed: blocks may be given back while the process ends.
CbsMemoryState& CbsMemoryStateGet() {
  static CbsMemoryState* s_State = new CbsMemoryState();
  return *s_State;
}

kernel::pool_descriptor* CbsPoolOf(Category category) {
  if (category < 0 || category >= kCategoryCount) CbsMemoryFailure();
  return CbsMemoryStateGet().pools[category];
}

void* CbsTakeCell(kernel::pool_descriptor* pool, std::size_t size, std::uint64_t tag) {
  kernel::pool_allocation a;
  if (kernel::pool_allocate(pool, size, tag, &a) != kernel::POOL_OK || a.base == nullptr) CbsMemoryFailure();
  return a.base;
}

}  // namespace

void* Allocate(Category category, unsigned long long size) {
  kernel::pool_descriptor* pool = CbsPoolOf(category);
  return CbsTakeCell(pool, static_cast<std::size_t>(size), CbsTag(category));
}

void Deallocate(Category category, void* p) {
  kernel::pool_descriptor* pool = CbsPoolOf(category);
  if (p == nullptr) return;
  if (kernel::pool_deallocate(pool, p, CbsTag(category)) != kernel::POOL_OK) CbsMemoryFailure();
}

void* Reallocate(Category category, void* p, unsigned long long size) {
  kernel::pool_descriptor* pool = CbsPoolOf(category);
  kernel::pool_allocation a;
  if (kernel::pool_reallocate(pool, p, static_cast<std::size_t>(size), CbsTag(category), &a) != kernel::POOL_OK ||
      (a.base == nullptr && size != 0))
    CbsMemoryFailure();
  return a.base;
}

void* AllocateMessageReceiver() { return CbsTakeCell(CbsMemoryStateGet().receivers, 24, kCbsReceiverTag); }
void DeallocateMessageReceiver(void* p) {
  if (p != nullptr && kernel::pool_deallocate(CbsMemoryStateGet().receivers, p, kCbsReceiverTag) != kernel::POOL_OK)
    CbsMemoryFailure();
}

void* AllocateDynamicMessagePipeSet() { return CbsTakeCell(CbsMemoryStateGet().pipeSets, 56, kCbsPipeSetTag); }
void DeallocateDynamicMessagePipeSet(void* p) {
  if (p != nullptr && kernel::pool_deallocate(CbsMemoryStateGet().pipeSets, p, kCbsPipeSetTag) != kernel::POOL_OK)
    CbsMemoryFailure();
}

bool Compact() {
  CbsMemoryState& state = CbsMemoryStateGet();
  if (state.compactions.fetch_add(1) + 1 != 16) return false;
  state.compactions.store(0);
  for (kernel::pool_descriptor* pool : state.pools)
    if (kernel::pool_compact(pool) != kernel::POOL_OK) CbsMemoryFailure();
  kernel::pool_compact(state.receivers);
  return true;
}

void Dump() {
  CbsMemoryState& state = CbsMemoryStateGet();
  for (kernel::pool_descriptor* pool : state.pools) {
    kernel::pool_usage usage{};
    if (kernel::pool_query_memory_usage(pool, &usage) != kernel::POOL_OK) CbsMemoryFailure();
  }
  kernel::pool_usage cells{};
  kernel::pool_query_memory_usage(state.receivers, &cells);
}

}  // namespace cbs::memory::impl
