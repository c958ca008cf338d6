#pragma once
// cbs::ComponentsPool: the one allocator of pooled entity-component objects. It reserves one
// 1 GiB range, carves it into 16 KiB chunks of equal-sized slots (one system in one world per
// chunk) and names objects by generational handles. It also hands out the 1024 system indices
// and keeps, per system and world, the list of live components in creation order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentPoolEnumerator.h"
#include "simcore/engine/CBS/Core/Handle.h"
#include "platform/basekit/kvl/function_ref.h"

namespace cbs {

class CComponentBase;

class ComponentsPool {
 public:
  static constexpr SystemIndex kMaxSystems = 1024;
  static constexpr std::uint32_t kChunkSize = 0x4000;
  static constexpr std::uint32_t kChunkHeaderSize = 112;

  struct ChunkHeader;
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
  // Asks the system named in the handle to release the object; nothing without that system.
  void ReleaseComponentAndNotifySystemByHandle(detail::Handle handle);
  // Destroys and frees every queued object (those queued meanwhile wait for the next call).
  void ReleaseDestroyedObjects();
  // Runs the object's destructor and frees its slot without comparing generations; nothing
  // when the handle names no allocated slot.
  void DeallocateComponent(detail::Handle handle);
  // The live object of the handle; null for a null, stale, released or foreign handle.
  CComponentBase* GetComponentImpl(detail::Handle handle) const;
  // The slot of the handle (see PinnedPointer); empty when it names none.
  PinnedPointer PinComponentImpl(detail::Handle handle) const;
  // The handle stored in the pooled object starting at `address`; 0 outside component chunks.
  detail::Handle GetHandleFromPointerImpl(const void* address) const;
  // Slot bits, without generation check; false when the handle names no slot.
  bool IsAllocated(detail::Handle handle) const;
  bool IsActive(detail::Handle handle) const;
  // Sets or clears the active bit atomically; false when the handle names no slot.
  bool SetActive(detail::Handle handle, bool active);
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
  // Records a live component; false (nothing kept) for a bad world or unregistered system.
  bool AddComponent(WorldIndex world, SystemIndex system, CComponentBase* component) {
    if (!IsValid(world, system)) return false;
    m_Components[system][world].push_back(component);
    return true;
  }
  // Forgets a component; nothing when it is not recorded there.
  void RemoveComponent(WorldIndex world, SystemIndex system, CComponentBase* component) {
    if (!IsValid(world, system)) return;
    auto& list = m_Components[system][world];
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
  }
  // The system's components in the world in creation order; empty for a bad world or index.
  std::span<CComponentBase* const> GetComponents(WorldIndex world, SystemIndex system) const {
    if (!IsValid(world, system)) return {};
    return m_Components[system][world];
  }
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
  // Number of components of the system in the world; 0 for a bad world or index.
  unsigned GetComponentCount(WorldIndex world, SystemIndex system) const {
    return IsValid(world, system) ? static_cast<unsigned>(m_Components[system][world].size()) : 0u;
  }
  // True when `system` is an index the pool currently gives to a system.
  bool HasSystem(SystemIndex system) const { return system < kMaxSystems && m_Systems[system] != nullptr; }
  CSystemBase* GetSystem(SystemIndex system) const { return system < kMaxSystems ? m_Systems[system] : nullptr; }
  // Registrations made over the pool's life; never reset, so indices handed out before the
  // pool's memory existed stay counted.
  int GetRegisterCount() const { return m_RegisterCount; }

 private:
  bool IsValid(WorldIndex world, SystemIndex system) const {
    return world >= 0 && world < kMaxWorlds && system < kMaxSystems && m_Systems[system] != nullptr;
  }

  struct Memory;
  Memory& GetMemory() const;

  std::unique_ptr<Memory> m_Memory;
  std::array<CSystemBase*, kMaxSystems> m_Systems{};
  std::array<std::array<std::vector<CComponentBase*>, kMaxWorlds>, kMaxSystems> m_Components;
  int m_RegisterCount = 0;
};

// The process's pool, made on first use and never destroyed (systems unregister from it
// while the library unloads).
inline ComponentsPool& GetComponentsPool() {
  static ComponentsPool* s_Pool = new ComponentsPool();
  return *s_Pool;
}

}  // namespace cbs
