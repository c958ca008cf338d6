#include "simcore/engine/CBS/Core/ComponentsPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/SpinLock.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"

namespace cbs {

namespace {

constexpr std::uint32_t kPoolMarkerComponent = 0x79534243;  // "CBSy"
constexpr std::uint32_t kPoolMarkerFree = 0x41505544;       // "DUPA"
constexpr std::uint64_t kPoolCommitUnit = 0x1000000;
constexpr std::uint64_t kPoolReservedSize = 0x40000000;
constexpr std::uint32_t kPoolSlotAreaSize = ComponentsPool::kChunkSize - ComponentsPool::kChunkHeaderSize;
constexpr std::uint16_t kPoolNoSlot = 0xFFFF;
constexpr std::uintptr_t kPoolPreferredBase = 0xCB500000000;
constexpr std::uint32_t kPoolLockCount = 64;

// Asks for the lines of one slot ahead of use (for writing); at most 8 lines, the rest of a
// larger object follows by the hardware's stream detection.
inline void PoolPrefetchSlot(const char* slot, std::uint32_t stride) {
  const std::uint32_t end = std::min<std::uint32_t>(stride, 8 * 64);
  for (std::uint32_t at = 0; at < end; at += 64) __builtin_prefetch(slot + at, 1, 3);
}

std::uint32_t PoolLockIndex(SystemIndex system) { return (0u - 3u * system) & (kPoolLockCount - 1); }

// A system lock guards a few list and mask updates and never runs object code, so it is
// never entered twice by one thread: a plain spin lock, cheaper than a recursive mutex
// (every allocation and free takes one). Waiters yield after a short spin.
class PoolSpinLock {
 public:
  void lock() {
    for (unsigned spins = 0; m_Locked.exchange(true, std::memory_order_acquire); ++spins) {
      while (m_Locked.load(std::memory_order_relaxed)) {
        if (++spins > 64) std::this_thread::yield();
      }
    }
  }
  void unlock() { m_Locked.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> m_Locked{false};
};

}  // namespace

static_assert(sizeof(ComponentsPool::ChunkHeader) == ComponentsPool::kChunkHeaderSize);

namespace {

struct PoolSegment {
  std::uint32_t m_Count = 0;
  std::uint32_t m_FullCount = 0;
  std::uint32_t m_PartialCount = 0;
  ComponentsPool::ChunkHeader* m_FullHead = nullptr;
  ComponentsPool::ChunkHeader* m_FullTail = nullptr;
  ComponentsPool::ChunkHeader* m_PartialHead = nullptr;
  ComponentsPool::ChunkHeader* m_PartialTail = nullptr;
};

using PoolChunk = ComponentsPool::ChunkHeader;

void PoolUnlink(PoolChunk*& head, PoolChunk*& tail, PoolChunk* c) {
  (c->m_Prev ? c->m_Prev->m_Next : head) = c->m_Next;
  (c->m_Next ? c->m_Next->m_Prev : tail) = c->m_Prev;
  c->m_Prev = c->m_Next = nullptr;
}

void PoolAppend(PoolChunk*& head, PoolChunk*& tail, PoolChunk* c) {
  c->m_Prev = tail;
  c->m_Next = nullptr;
  (tail ? tail->m_Next : head) = c;
  tail = c;
}

void PoolMakeFree(PoolChunk* c) {
  c->m_Marker = kPoolMarkerFree;
  c->m_World = c->m_System = 0xFFFFFFFFu;
  c->m_Stride = c->m_Used = c->m_Capacity = 0;
  for (int w = 0; w < 4; ++w) {
    c->m_Allocated[w] = 0;
    std::atomic_ref<std::uint64_t>(c->m_Active[w]).store(0);
  }
  c->m_Prev = c->m_Next = nullptr;
}

}  // namespace

struct ComponentsPool::Memory {
  char* m_Base = nullptr;
  std::uint64_t m_Committed = 0;
  std::uint64_t m_Reserved = 0;
  void* m_Mapping = nullptr;
  std::size_t m_MappingSize = 0;
  std::uint32_t m_FreeCount = 0;
  std::uint32_t m_Peak = 0;
  std::uint32_t m_Total = 0;
  ChunkHeader* m_FreeHead = nullptr;
  ChunkHeader* m_FreeTail = nullptr;
  ComponentsPool* m_Owner = nullptr;  // told of the range so lookups need not come here
  std::vector<PoolSegment> m_Segments;  // [world * kMaxSystems + system], made with the range
  std::array<PoolSpinLock, kPoolLockCount> m_SystemLocks;
  // Held for a list unlink or append, and while a commit unit is carved; never entered twice.
  sp_spincriticalsection m_ChunkLock;
  std::vector<detail::Handle> m_ReleaseList;
  // The list's other buffer: the release point walks the list it takes out, and hands the
  // buffer back here, so the list keeps its capacity from frame to frame.
  std::vector<detail::Handle> m_ReleaseSpare;
  // Guards the list for one append or one swap, never while objects are destroyed (their
  // destructors may release more), so it is never entered twice: a plain spin lock.
  mutable sp_spincriticalsection m_ReleaseLock;

  PoolSegment& Segment(std::uint32_t world, SystemIndex system) { return m_Segments[world * kMaxSystems + system]; }

  [[noreturn]] static void Fatal(const char* message) {
    SC_LOG_FATAL("CBS Components Pool - {}", message);
    std::abort();
  }

  // Commits the next 16 MiB and appends its chunks, ascending, to the free list.
  void Commit() {
    if (m_Committed + kPoolCommitUnit >= m_Reserved ||
        mprotect(m_Base + m_Committed, kPoolCommitUnit, PROT_READ | PROT_WRITE) != 0)
      Fatal("Failed to commit pool memory");
    char* first = m_Base + m_Committed;
    m_Committed += kPoolCommitUnit;
    m_Owner->PublishRange(m_Base, m_Committed);
    m_Total += static_cast<std::uint32_t>(kPoolCommitUnit / kChunkSize);
    for (std::uint64_t off = 0; off < kPoolCommitUnit; off += kChunkSize) {
      auto* c = ::new (first + off) ChunkHeader{};
      PoolMakeFree(c);
      c->m_Generation = static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(c) >> 5) * 6269629u);
      PoolAppend(m_FreeHead, m_FreeTail, c);
      ++m_FreeCount;
    }
  }

  void Initialize() {
    if (m_Base != nullptr) return;
    m_Reserved = kPoolReservedSize;
    // One chunk more than the range, so the base can be aligned to a chunk: handles and
    // pointer lookups find a chunk header by masking the low 14 bits.
    m_MappingSize = kPoolReservedSize + kChunkSize;
    void* p = mmap(reinterpret_cast<void*>(kPoolPreferredBase), m_MappingSize, PROT_NONE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) Fatal("Failed to commit pool memory");
    m_Mapping = p;
    const std::uintptr_t aligned = (reinterpret_cast<std::uintptr_t>(p) + kChunkSize - 1) & ~std::uintptr_t{kChunkSize - 1};
    m_Base = reinterpret_cast<char*>(aligned);
    m_Segments.assign(std::size_t{kMaxWorlds} * kMaxSystems, PoolSegment{});
    Commit();
  }

  ChunkHeader* TakeChunk() {
    std::lock_guard lock(m_ChunkLock);
    if (m_FreeTail == nullptr) Commit();
    ChunkHeader* c = m_FreeTail;
    PoolUnlink(m_FreeHead, m_FreeTail, c);
    --m_FreeCount;
    m_Peak = std::max(m_Peak, m_Total - m_FreeCount);
    return c;
  }

  void ReturnChunk(ChunkHeader* c) {
    PoolMakeFree(c);
    std::lock_guard lock(m_ChunkLock);
    PoolAppend(m_FreeHead, m_FreeTail, c);
    ++m_FreeCount;
  }

  ~Memory() {
    if (m_Mapping != nullptr) munmap(m_Mapping, m_MappingSize);
  }
};

namespace detail {

ComponentsPool* g_ComponentsPool = nullptr;

ComponentsPool& CreateComponentsPool() {
  // The teardown object is made right after the pool, so it is destroyed after every system
  // whose construction first reached the pool (their destructors still unregister).
  static ComponentsPool* s_Pool = new ComponentsPool();
  static struct PoolTeardown {
    ~PoolTeardown() {
      s_Pool->Teardown();
      g_ComponentsPool = nullptr;
    }
  } s_Teardown;
  g_ComponentsPool = s_Pool;
  return *s_Pool;
}

}  // namespace detail

ComponentsPool::ComponentsPool() : m_Memory(std::make_unique<Memory>()) { m_Memory->m_Owner = this; }

void ComponentsPool::Teardown() {
  Memory& mem = GetMemory();
  std::lock_guard lock(mem.m_ReleaseLock);
  mem.m_ReleaseList.clear();
  mem.m_ReleaseList.shrink_to_fit();
  mem.m_ReleaseSpare.clear();
  mem.m_ReleaseSpare.shrink_to_fit();
  if (mem.m_Mapping != nullptr) munmap(mem.m_Mapping, mem.m_MappingSize);
  mem.m_Mapping = nullptr;
  mem.m_Base = nullptr;
  mem.m_Committed = 0;
  PublishRange(nullptr, 0);
  mem.m_FreeHead = mem.m_FreeTail = nullptr;
  mem.m_FreeCount = mem.m_Total = 0;
  mem.m_Segments.clear();
  mem.m_Segments.shrink_to_fit();
}
ComponentsPool::~ComponentsPool() = default;

void ComponentsPool::InitializeComponentsPool() { GetMemory().Initialize(); }


void ComponentsPool::RegisterComponentSystem(CSystemBase& system) {
  for (SystemIndex i = 0; i < kMaxSystems; ++i) {
    if (m_Systems[i] != nullptr) continue;
    m_Systems[i] = &system;
    Memory& mem = GetMemory();
    if (!mem.m_Segments.empty())
      for (std::uint32_t w = 0; w < kMaxWorlds; ++w) mem.Segment(w, i) = PoolSegment{};
    system.SetSystemId(i);
    ++m_RegisterCount;
    return;
  }
  SC_LOG_FATAL("CBS Components Pool - {}", "All 1024 system indices are taken");
  system.SetSystemId(kInvalidSystemIndex);
}

void ComponentsPool::UnregisterComponentSystem(CSystemBase& system) {
  const SystemIndex i = system.GetSystemId();
  if (i >= kMaxSystems || m_Systems[i] != &system) return;
  m_Systems[i] = nullptr;
  system.SetSystemId(kInvalidSystemIndex);
  Memory& mem = GetMemory();
  if (mem.m_Segments.empty()) return;
  for (std::uint32_t w = 0; w < kMaxWorlds; ++w) {
    PoolSegment& seg = mem.Segment(w, i);
    for (ChunkHeader* list : {seg.m_PartialHead, seg.m_FullHead}) {
      while (list != nullptr) {
        ChunkHeader* next = list->m_Next;
        mem.ReturnChunk(list);
        list = next;
      }
    }
    seg = PoolSegment{};
  }
}

void* ComponentsPool::AllocateComponent(WorldIndex world, SystemIndex system, detail::Handle& handle) {
  handle = detail::kNullHandle;
  Memory& mem = GetMemory();
  // The published base is null exactly while the range is not reserved.
  if (m_RangeBase.load(std::memory_order_relaxed) == nullptr) [[unlikely]]
    InitializeComponentsPool();
  if (world < 0 || world >= kMaxWorlds || system >= kMaxSystems || m_Systems[system] == nullptr) return nullptr;
  std::lock_guard lock(mem.m_SystemLocks[PoolLockIndex(system)]);
  PoolSegment& seg = mem.Segment(static_cast<std::uint32_t>(world), system);
  ChunkHeader* c = seg.m_PartialHead;
  if (c == nullptr) {
    c = mem.TakeChunk();
    // Stride at least 64: the masks cover 256 slots, so smaller objects would overrun them.
    const unsigned size = std::max(m_Systems[system]->GetElementSize(), 49u);
    c->m_Marker = kPoolMarkerComponent;
    c->m_World = static_cast<std::uint32_t>(world);
    c->m_System = system;
    c->m_Stride = static_cast<std::uint16_t>((size + 15) & 0xFFF0);
    c->m_Division = ((std::uint64_t{1} << 32) + c->m_Stride - 1) / c->m_Stride;
    c->m_Used = 0;
    c->m_Capacity = static_cast<std::uint16_t>(kPoolSlotAreaSize / c->m_Stride);
    for (int w = 0; w < 4; ++w) {
      c->m_Allocated[w] = 0;
      std::atomic_ref<std::uint64_t>(c->m_Active[w]).store(0);
    }
    for (std::uint16_t i = 0; i < c->m_Capacity; ++i) {
      auto* words = reinterpret_cast<std::uint64_t*>(c->SlotArea() + std::size_t{i} * c->m_Stride);
      words[0] = i + 1u == c->m_Capacity ? kPoolNoSlot : i + 1u;
      words[1] = 0;
    }
    c->m_FreeHead = 0;
    PoolAppend(seg.m_PartialHead, seg.m_PartialTail, c);
    ++seg.m_PartialCount;
  }
  ++c->m_Used;
  ++seg.m_Count;
  const std::uint16_t slot = c->m_FreeHead;
  if (c->m_Used == c->m_Capacity) {
    PoolUnlink(seg.m_PartialHead, seg.m_PartialTail, c);
    --seg.m_PartialCount;
    PoolAppend(seg.m_FullHead, seg.m_FullTail, c);
    ++seg.m_FullCount;
  }
  c->m_Allocated[slot >> 6] |= std::uint64_t{1} << (slot & 63);
  char* address = c->SlotArea() + std::size_t{slot} * c->m_Stride;
  auto* words = reinterpret_cast<std::uint64_t*>(address);
  c->m_FreeHead = static_cast<std::uint16_t>(words[0]);
  // The next allocation of this system takes the new head: start its lines on their way now.
  // Slots freed at the last release point are cold by the time they are reused, and the
  // constructor of a large object otherwise waits for each of its lines in turn.
  if (c->m_FreeHead != kPoolNoSlot)
    PoolPrefetchSlot(c->SlotArea() + std::size_t{c->m_FreeHead} * c->m_Stride, c->m_Stride);
  ++c->m_Generation;
  handle = detail::PackHandle(c->m_Generation, system, static_cast<std::uint32_t>(world),
                              static_cast<std::uint64_t>(address - mem.m_Base) / 16);
  // The stored handle stays 0 until the constructed object receives it.
  words[1] = 0;
  return address;
}

detail::Handle ComponentsPool::GetHandleFromPointerImpl(const void* address) const {
  const Memory& mem = GetMemory();
  const auto a = reinterpret_cast<std::uintptr_t>(address);
  const auto base = reinterpret_cast<std::uintptr_t>(mem.m_Base);
  if (mem.m_Base == nullptr || a < base || a - base >= mem.m_Committed) return detail::kNullHandle;
  const std::uint64_t off = (a - base) & ~std::uint64_t{15};
  const auto* c = reinterpret_cast<const ChunkHeader*>(mem.m_Base + (off & ~std::uint64_t{kChunkSize - 1}));
  const std::uint32_t inChunk = static_cast<std::uint32_t>(off & (kChunkSize - 1));
  if (c->m_Marker != kPoolMarkerComponent || inChunk < c->SlotAreaOffset()) return detail::kNullHandle;
  if (c->SlotOf(inChunk - c->SlotAreaOffset()) >= c->m_Capacity) return detail::kNullHandle;
  return static_cast<detail::Handle>(reinterpret_cast<const std::uint64_t*>(mem.m_Base + off)[1]);
}

bool ComponentsPool::IsAllocated(detail::Handle handle) const {
  const PinnedPointer p = PinComponentImpl(handle);
  return p.m_Chunk != nullptr && (p.m_Chunk->m_Allocated[p.m_Slot >> 6] >> (p.m_Slot & 63) & 1) != 0;
}

bool ComponentsPool::IsActive(detail::Handle handle) const {
  const PinnedPointer p = PinComponentImpl(handle);
  if (p.m_Chunk == nullptr) return false;
  const std::uint64_t word = std::atomic_ref<std::uint64_t>(p.m_Chunk->m_Active[p.m_Slot >> 6]).load();
  return (word >> (p.m_Slot & 63) & 1) != 0;
}

detail::Handle ComponentsPool::Invalidate(detail::Handle handle) {
  CComponentBase* object = GetComponentImpl(handle);
  if (object == nullptr) return detail::kNullHandle;
  const auto next = static_cast<detail::Handle>(handle + detail::kHandleGenerationStep);
  object->SetPoolHandle(next);
  return next;
}

void ComponentsPool::Release(detail::Handle handle) {
  CComponentBase* object = GetComponentImpl(handle);
  if (object == nullptr) return;
  object->SetPoolHandle(detail::kNullHandle);
  Memory& mem = GetMemory();
  std::lock_guard lock(mem.m_ReleaseLock);
  mem.m_ReleaseList.push_back(handle);
}

void ComponentsPool::ReleaseLive(CComponentBase* object, detail::Handle handle) {
  object->SetPoolHandle(detail::kNullHandle);
  Memory& mem = GetMemory();
  std::lock_guard lock(mem.m_ReleaseLock);
  mem.m_ReleaseList.push_back(handle);
}

void ComponentsPool::ReleaseLiveObjects(CComponentBase* const* objects, const detail::Handle* handles,
                                        std::size_t count) {
  if (count == 0) return;
  for (std::size_t i = 0; i < count; ++i) objects[i]->SetPoolHandle(detail::kNullHandle);
  Memory& mem = GetMemory();
  std::lock_guard lock(mem.m_ReleaseLock);
  mem.m_ReleaseList.insert(mem.m_ReleaseList.end(), handles, handles + count);
}

void ComponentsPool::ReleaseComponentAndNotifySystemByHandle(detail::Handle handle) {
  if (CSystemBase* system = m_Systems[detail::HandleSystem(handle)]) system->Release(handle);
}

void ComponentsPool::ReleaseDestroyedObjects() {
  Memory& mem = GetMemory();
  // The queued handles are taken out whole: destructors may release more objects, and those
  // go to the fresh list and wait for the next call.
  std::vector<detail::Handle> walk;
  {
    std::lock_guard lock(mem.m_ReleaseLock);
    if (mem.m_ReleaseList.empty()) return;
    walk.swap(mem.m_ReleaseList);
    mem.m_ReleaseList.swap(mem.m_ReleaseSpare);
  }
  // The queued objects are cold by now (a frame's worth of other work ran since their
  // release): a few handles ahead, ask for the lines the destructor and the free list touch.
  // The address follows from the handle alone, and a prefetch of a dead slot costs nothing.
  constexpr std::size_t kAhead = 8;
  char* const base = m_RangeBase.load(std::memory_order_relaxed);
  const std::size_t n = walk.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kAhead < n) {
      const auto offset = static_cast<std::uint32_t>(static_cast<std::uint64_t>(walk[k + kAhead]) * 16);
      const char* ahead = base + offset;
      __builtin_prefetch(ahead, 1, 3);
      __builtin_prefetch(ahead + 64, 1, 3);
    }
    DeallocateComponent(walk[k]);
  }
  walk.clear();
  std::lock_guard lock(mem.m_ReleaseLock);
  if (mem.m_ReleaseSpare.capacity() < walk.capacity()) mem.m_ReleaseSpare.swap(walk);
}

void ComponentsPool::DeallocateComponent(detail::Handle handle) {
  const PinnedPointer p = PinComponentImpl(handle);
  if (p.m_Chunk == nullptr) return;
  ChunkHeader* c = p.m_Chunk;
  const std::uint64_t bit = std::uint64_t{1} << (p.m_Slot & 63);
  if ((c->m_Allocated[p.m_Slot >> 6] & bit) == 0) return;
  static_cast<CComponentBase*>(p.m_Object)->~CComponentBase();
  Memory& mem = GetMemory();
  const std::uint32_t world = c->m_World;
  const SystemIndex system = c->m_System;
  std::lock_guard lock(mem.m_SystemLocks[PoolLockIndex(system)]);
  PoolSegment& seg = mem.Segment(world, system);
  if (c->m_Used == c->m_Capacity) {
    PoolUnlink(seg.m_FullHead, seg.m_FullTail, c);
    --seg.m_FullCount;
    PoolAppend(seg.m_PartialHead, seg.m_PartialTail, c);
    ++seg.m_PartialCount;
  }
  --c->m_Used;
  --seg.m_Count;
  auto* words = static_cast<std::uint64_t*>(p.m_Object);
  words[0] = c->m_FreeHead;
  words[1] = 0;
  c->m_FreeHead = static_cast<std::uint16_t>(p.m_Slot);
  c->m_Allocated[p.m_Slot >> 6] &= ~bit;
  // Deactivation usually cleared the bit already; the locked write is only paid when it did not.
  std::atomic_ref<std::uint64_t> active(c->m_Active[p.m_Slot >> 6]);
  if ((active.load(std::memory_order_relaxed) & bit) != 0) active.fetch_and(~bit);
  if (c->m_Used == 0) {
    PoolUnlink(seg.m_PartialHead, seg.m_PartialTail, c);
    --seg.m_PartialCount;
    mem.ReturnChunk(c);
  }
}

std::uint32_t ComponentsPool::GetComponentsCount(WorldIndex world, SystemIndex system) const {
  const Memory& mem = GetMemory();
  if (!IsValid(world, system) || mem.m_Segments.empty()) return 0;
  return mem.m_Segments[static_cast<std::size_t>(world) * kMaxSystems + system].m_Count;
}

ComponentPoolEnumerator ComponentsPool::GetEnumerator(WorldIndex world, SystemIndex system,
                                                      ComponentPoolEnumeratorMode mode) {
  ComponentPoolEnumerator e;
  Memory& mem = GetMemory();
  InitializeComponentsPool();
  if (!IsValid(world, system)) return e;
  std::lock_guard lock(mem.m_SystemLocks[PoolLockIndex(system)]);
  const PoolSegment& seg = mem.Segment(static_cast<std::uint32_t>(world), system);
  const ChunkHeader* first = seg.m_PartialHead != nullptr ? seg.m_PartialHead : seg.m_FullHead;
  if (first == nullptr) return e;
  e.m_Stride = first->m_Stride;
  const std::size_t groups = std::size_t{seg.m_FullCount + seg.m_PartialCount} * ((first->m_Capacity + 63u) / 64u);
  e.Reserve(static_cast<std::uint32_t>(groups));
  for (ChunkHeader* list : {seg.m_FullHead, seg.m_PartialHead}) {
    for (ChunkHeader* c = list; c != nullptr; c = c->m_Next) {
      for (std::uint32_t w = 0; w < 4; ++w) {
        const std::uint64_t word = mode == kEnumerateActive
                                       ? std::atomic_ref<std::uint64_t>(c->m_Active[w]).load(std::memory_order_relaxed)
                                       : c->m_Allocated[w];
        if (word == 0) continue;
        e.Append(word, c->SlotArea() + std::size_t{w} * 64 * c->m_Stride);
      }
    }
  }
  return e;
}

std::uint32_t ComponentsPool::GetFreeChunkCount() const { return GetMemory().m_FreeCount; }

std::size_t ComponentsPool::GetPendingReleaseCount() const {
  const Memory& mem = GetMemory();
  std::lock_guard lock(mem.m_ReleaseLock);
  return mem.m_ReleaseList.size();
}

}  // namespace cbs
