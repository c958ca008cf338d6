#pragma once
// cbs::ComponentsPool: system indices and the live components of each system per world.
// Least form until the entity-component core is built (no blocks, handles or activation
// bits yet): it hands out the 1024 system indices and keeps a list per system and world.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "simcore/engine/CBS/Core/CSystemBase.h"

namespace cbs {

class CComponentBase;

class ComponentsPool {
 public:
  static constexpr SystemIndex kMaxSystems = 1024;

  // Gives the system the lowest free index and clears that index's per-world lists. Fatal
  // when all 1024 indices are taken (the system would otherwise silently hold no
  // components); the system keeps kInvalidSystemIndex if the fatal handler returns.
  void RegisterComponentSystem(CSystemBase& system);
  // Frees the system's index; nothing for a system that has none.
  void UnregisterComponentSystem(CSystemBase& system) {
    const SystemIndex i = system.GetSystemId();
    if (i >= kMaxSystems || m_Systems[i] != &system) return;
    m_Systems[i] = nullptr;
    for (auto& world : m_Components[i]) world.clear();
    system.SetSystemId(kInvalidSystemIndex);
  }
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
  // Registrations made over the pool's life; never reset, so indices handed out before the
  // pool's memory existed stay counted.
  int GetRegisterCount() const { return m_RegisterCount; }

 private:
  bool IsValid(WorldIndex world, SystemIndex system) const {
    return world >= 0 && world < kMaxWorlds && system < kMaxSystems && m_Systems[system] != nullptr;
  }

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
