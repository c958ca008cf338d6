#pragma once
// cbs::ComponentsPool: the one allocator of pooled entity-component objects. It reserves one
// 1 GiB range, carves it into 16 KiB chunks of equal-sized slots (one system in one world per
// chunk) and names objects by generational handles. It also hands out the 1024 system indices
// and tells the systems about worlds.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentPoolEnumerator.h"
#include "simcore/engine/CBS/Core/Handle.h"
#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/logger/Assert.h"

namespace cbs {

class CComponentBase;

class ComponentsPool {
 public:
  static constexpr SystemIndex kMaxSystems = 1024;
  static constexpr std::uint32_t kChunkSize = 0x4000;
  static constexpr std::uint32_t kChunkHeaderSize = 112;
  static constexpr std::uint32_t kChunkMarker = 0x79534243;  // "CBSy"

  // The first 112 bytes of every chunk.
  struct ChunkHeader {
    std::uint32_t m_Marker;
    std::uint32_t m_World;
    std::uint32_t m_System;
    std::uint32_t m_Generation;
    ChunkHeader* m_Prev;
    ChunkHeader* m_Next;
    // Multiplier M = ceil(2^32 / stride) in bits 0-31 (shift and add indicator stay 0): exact
    // for every offset below 16 KiB, since offset * (M * stride - 2^32) stays below 2^32.
    std::uint64_t m_Division;
    std::uint16_t m_FreeHead;
    std::uint16_t m_Stride;
    std::uint16_t m_Used;
    std::uint16_t m_Capacity;
    std::uint64_t m_Allocated[4];
    std::uint64_t m_Active[4];

    // Slots start right after the header. Starting line-sized strides on a cache line was
    // measured: the in-order walk is bandwidth-bound and did not get faster.
    std::uint32_t SlotAreaOffset() const { return kChunkHeaderSize; }
    char* SlotArea() { return reinterpret_cast<char*>(this) + SlotAreaOffset(); }
    std::uint32_t SlotOf(std::uint32_t offsetInArea) const {
      return static_cast<std::uint32_t>(((m_Division & 0xFFFFFFFFu) * offsetInArea) >> 32);
    }
  };
  // Where a handle points, found without checking occupancy or generation; all null when the
  // handle names no slot of a component chunk of its world and system.
  struct PinnedPointer {
    void* m_Object = nullptr;
    ChunkHeader* m_Chunk = nullptr;
    std::uint32_t m_Slot = 0;
  };

  ComponentsPool();
  // Unmaps the range; objects still in it are not destroyed.
  ~ComponentsPool();
  ComponentsPool(const ComponentsPool&) = delete;
  ComponentsPool& operator=(const ComponentsPool&) = delete;

  // A free slot for a new object of `system` in `world` and, in `handle`, the handle it will
  // have. The slot's stored handle stays 0: the caller constructs the object and then stores
  // the handle (SetPoolHandle), since a store made before construction may be dropped. Null
  // for a world of 64 or more or an index without system; fatal when the range is used up.
  void* AllocateComponent(WorldIndex world, SystemIndex system, detail::Handle& handle);
  // Detaches a live object from its handle (stored handle 0) and queues it for destruction;
  // nothing for a dead, stale or already released handle.
  void Release(detail::Handle handle);
  // Release for objects already resolved as live under their handles (each one's stored
  // handle equals it): appended in order under one lock. Nothing for a count of 0.
  void ReleaseLiveObjects(CComponentBase* const* objects, const detail::Handle* handles, std::size_t count);
  // Asks the system named in the handle to release the object; nothing without that system.
  void ReleaseComponentAndNotifySystemByHandle(detail::Handle handle);
  // Destroys and frees every queued object (those queued meanwhile wait for the next call).
  void ReleaseDestroyedObjects();
  // Runs the object's destructor and frees its slot without comparing generations; nothing
  // when the handle names no allocated slot.
  void DeallocateComponent(detail::Handle handle);
  // The live object of the handle; null for a null, stale, released or foreign handle.
  // Lock-free and always inlined: it runs for every handle use, and an out-of-line copy is
  // reached through the dynamic linker's stubs from every library.
  // Leaner than PinComponentImpl, with the same answer: a free slot's stored handle is always
  // 0 (chunk set-up, allocation and deallocation write it), so a stored handle equal to a
  // non-null one proves the slot allocated without reading its bit; the null handle and
  // offsets inside the header fail the slot-start test (the wrapped offset divides to far
  // past the capacity).
  [[gnu::always_inline]] CComponentBase* GetComponentImpl(detail::Handle handle) const {
    const auto off = static_cast<std::uint32_t>(static_cast<std::uint64_t>(handle) * 16);
    char* const base = m_RangeBase.load(std::memory_order_acquire);
    if (base == nullptr || off >= m_RangeCommitted.load(std::memory_order_acquire)) return nullptr;
    const auto* c = reinterpret_cast<const ChunkHeader*>(base + (off & ~(kChunkSize - 1)));
    if (c->m_Marker != kChunkMarker || c->m_World != detail::HandleWorld(handle) ||
        c->m_System != detail::HandleSystem(handle))
      return nullptr;
    const std::uint32_t inChunk = off & (kChunkSize - 1);
    const std::uint32_t slot = c->SlotOf(inChunk - kChunkHeaderSize);
    if (slot >= c->m_Capacity || kChunkHeaderSize + slot * c->m_Stride != inChunk) return nullptr;
    // All 64 bits: a reused slot carries a newer generation, a released object 0.
    if (reinterpret_cast<const std::uint64_t*>(base + off)[1] != handle) return nullptr;
    return reinterpret_cast<CComponentBase*>(base + off);
  }
  // The slot of the handle (see PinnedPointer); empty when it names none.
  [[gnu::always_inline]] PinnedPointer PinComponentImpl(detail::Handle handle) const {
    const auto off = static_cast<std::uint32_t>(static_cast<std::uint64_t>(handle) * 16);
    char* const base = m_RangeBase.load(std::memory_order_acquire);
    if (base == nullptr || handle == detail::kNullHandle || off >= m_RangeCommitted.load(std::memory_order_acquire))
      return {};
    auto* c = reinterpret_cast<ChunkHeader*>(base + (off & ~(kChunkSize - 1)));
    if (c->m_Marker != kChunkMarker || c->m_World != detail::HandleWorld(handle) ||
        c->m_System != detail::HandleSystem(handle))
      return {};
    const std::uint32_t inChunk = off & (kChunkSize - 1);
    const std::uint32_t area = c->SlotAreaOffset();
    if (inChunk < area) return {};
    const std::uint32_t slot = c->SlotOf(inChunk - area);
    // Only the start of a slot names an object.
    if (slot >= c->m_Capacity || area + slot * c->m_Stride != inChunk) return {};
    return {base + off, c, slot};
  }
  // SetActive for a live pooled object named by its own address (its stored handle is not 0,
  // so it sits in a component chunk): the chunk and slot follow from the address alone.
  // Cannot fail; an address outside a component chunk is our bug and asserts.
  [[gnu::always_inline]] static void SetActiveInPlace(const void* object, bool active) {
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    auto* c = reinterpret_cast<ChunkHeader*>(address & ~std::uintptr_t{kChunkSize - 1});
    SC_ASSERT(c->m_Marker == kChunkMarker);
    const std::uint32_t slot = c->SlotOf(static_cast<std::uint32_t>(address & (kChunkSize - 1)) - c->SlotAreaOffset());
    std::atomic_ref<std::uint64_t> word(c->m_Active[slot >> 6]);
    const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
    if (((word.load(std::memory_order_relaxed) & bit) != 0) == active) return;
    if (active)
      word.fetch_or(bit);
    else
      word.fetch_and(~bit);
  }
  // The handle stored in the pooled object starting at `address`; 0 outside component chunks.
  detail::Handle GetHandleFromPointerImpl(const void* address) const;
  // Slot bits, without generation check; false when the handle names no slot.
  bool IsAllocated(detail::Handle handle) const;
  bool IsActive(detail::Handle handle) const;
  // Sets or clears the active bit atomically; false when the handle names no slot. Inline:
  // every activation and deactivation of a pooled object comes here.
  [[gnu::always_inline]] bool SetActive(detail::Handle handle, bool active) {
    const PinnedPointer p = PinComponentImpl(handle);
    if (p.m_Chunk == nullptr) return false;
    std::atomic_ref<std::uint64_t> word(p.m_Chunk->m_Active[p.m_Slot >> 6]);
    const std::uint64_t bit = std::uint64_t{1} << (p.m_Slot & 63);
    // Activation walks set the same state repeatedly; a bit already right needs no locked write.
    if (((word.load(std::memory_order_relaxed) & bit) != 0) == active) return true;
    if (active)
      word.fetch_or(bit);
    else
      word.fetch_and(~bit);
    return true;
  }
  // Moves a live object to the next generation and returns its new handle; 0 when not live.
  detail::Handle Invalidate(detail::Handle handle);
  // Pooled objects of the system in the world; 0 for a bad world or index.
  std::uint32_t GetComponentsCount(WorldIndex world, SystemIndex system) const;
  // Snapshot of the segment's active (mode 0) or allocated objects; empty for a world of 64
  // or more or an index without system.
  ComponentPoolEnumerator GetEnumerator(WorldIndex world, SystemIndex system, ComponentPoolEnumeratorMode mode);
  // Chunks currently on the free list (0 before the first allocation).
  std::uint32_t GetFreeChunkCount() const;
  // Handles waiting in the release list.
  std::size_t GetPendingReleaseCount() const;

  // Gives the system the lowest free index and clears that index's per-world lists. Fatal
  // when all 1024 indices are taken (the system would otherwise silently hold no
  // components); the system keeps kInvalidSystemIndex if the fatal handler returns.
  void RegisterComponentSystem(CSystemBase& system);
  // Frees the system's index; nothing for a system that has none.
  // Frees the system's index and returns its chunks (objects in them are not destroyed);
  // nothing for a system that has none.
  void UnregisterComponentSystem(CSystemBase& system);
  // Calls `f` for every registered system in ascending index order.
  void InvokeForEachSystem(kvl::function_ref<void(CSystemBase&)> f) const {
    for (CSystemBase* system : m_Systems)
      if (system != nullptr) f(*system);
  }
  // Tells every registered system, in index order, that the world exists / is going;
  // nothing for a world outside 0..63.
  void NotifyWorldCreated(WorldIndex world) {
    if (world < 0 || world >= kMaxWorlds) return;
    for (CSystemBase* system : m_Systems)
      if (system != nullptr) system->WorldCreated(world);
  }
  void NotifyWorldDestroyed(WorldIndex world) {
    if (world < 0 || world >= kMaxWorlds) return;
    for (CSystemBase* system : m_Systems)
      if (system != nullptr) system->WorldDestroyed(world);
  }
  // True when `system` is an index the pool currently gives to a system.
  bool HasSystem(SystemIndex system) const { return system < kMaxSystems && m_Systems[system] != nullptr; }
  CSystemBase* GetSystem(SystemIndex system) const { return system < kMaxSystems ? m_Systems[system] : nullptr; }
  // Registrations made over the pool's life; never reset, so indices handed out before the
  // pool's memory existed stay counted.
  int GetRegisterCount() const { return m_RegisterCount; }
  // The same count as GetRegisterCount; never fails.
  std::uint32_t GetSystemsCount() const { return static_cast<std::uint32_t>(m_RegisterCount); }
  // Kept for callers of the interface: the reserved range is always 1 GiB, and the pool's
  // counters are read where they live. Neither has an effect.
  void OverrideAddressSpaceSize(std::uint64_t /*size*/) {}
  void UpdateCounters() {}
  // Gives the reserved range back (objects still in it are not destroyed); afterwards no
  // handle resolves. Run once at library unload, after the systems went.
  void Teardown();

 private:
  friend class CSystemBase;
  // Release for an object known to be live under `handle` (its stored handle equals it);
  // the system has resolved it already, so the lookup is not repeated.
  void ReleaseLive(CComponentBase* object, detail::Handle handle);

  bool IsValid(WorldIndex world, SystemIndex system) const {
    return world >= 0 && world < kMaxWorlds && system < kMaxSystems && m_Systems[system] != nullptr;
  }

  struct Memory;
  Memory& GetMemory() const { return *m_Memory; }
  // Reserves the range and commits its first memory; nothing once done. Takes no lock: the
  // first allocation happens while the engine loads.
  void InitializeComponentsPool();
  // Mirrors the range for the inline lookups (written under the chunk lock).
  void PublishRange(char* base, std::uint64_t committed) {
    m_RangeBase.store(base, std::memory_order_release);
    m_RangeCommitted.store(committed, std::memory_order_release);
  }

  std::atomic<char*> m_RangeBase{nullptr};
  std::atomic<std::uint64_t> m_RangeCommitted{0};

  std::unique_ptr<Memory> m_Memory;
  std::array<CSystemBase*, kMaxSystems> m_Systems{};
  int m_RegisterCount = 0;
};

namespace detail {
// The process's pool once made; handle lookups read it without a call.
extern ComponentsPool* g_ComponentsPool;
ComponentsPool& CreateComponentsPool();
}  // namespace detail

// The process's pool, made on first use (thread-safe); its memory is given back at library
// unload, after the systems made since have unregistered. Reserves no memory itself.
inline ComponentsPool& GetComponentsPool() {
  if (ComponentsPool* pool = detail::g_ComponentsPool) [[likely]]
    return *pool;
  return detail::CreateComponentsPool();
}

}  // namespace cbs
