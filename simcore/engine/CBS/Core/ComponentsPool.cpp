#include "simcore/engine/CBS/Core/ComponentsPool.h"

#include "platform/basekit/logger/Logger.h"

namespace cbs {

void ComponentsPool::RegisterComponentSystem(CSystemBase& system) {
  for (SystemIndex i = 0; i < kMaxSystems; ++i) {
    if (m_Systems[i] != nullptr) continue;
    m_Systems[i] = &system;
    for (auto& world : m_Components[i]) world.clear();
    system.SetSystemId(i);
    ++m_RegisterCount;
    return;
  }
  SC_LOG_FATAL("CBS Components Pool - {}", "All 1024 system indices are taken");
  system.SetSystemId(kInvalidSystemIndex);
}

}  // namespace cbs
