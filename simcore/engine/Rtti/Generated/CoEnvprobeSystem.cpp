#include "simcore/engine/Rtti/Generated/CoEnvprobeSystem.h"

#include "simcore/engine/CBS/Core/CSystemCallManager.h"

CoEnvprobeSystem::~CoEnvprobeSystem() {
  // Records go before the probe list, both before the template's own teardown.
  std::lock_guard<std::recursive_mutex> loaded(m_LoadedLock);
  m_Loaded.clear();
  std::lock_guard<std::recursive_mutex> probes(m_ProbesLock);
  m_ActiveProbes.clear();
}

void CoEnvprobeSystem::AddActiveProbe(cbs::detail::Handle probe) {
  std::lock_guard<std::recursive_mutex> lock(m_ProbesLock);
  if (std::find(m_ActiveProbes.begin(), m_ActiveProbes.end(), probe) != m_ActiveProbes.end()) return;
  m_ActiveProbes.push_back(probe);
}

void CoEnvprobeSystem::RemoveActiveProbe(cbs::detail::Handle probe) {
  {
    std::lock_guard<std::recursive_mutex> lock(m_ProbesLock);
    auto it = std::find(m_ActiveProbes.begin(), m_ActiveProbes.end(), probe);
    if (it == m_ActiveProbes.end()) return;
    *it = m_ActiveProbes.back();
    m_ActiveProbes.pop_back();
  }
  SetLoadedData(probe, nullptr);
}

void CoEnvprobeSystem::SetLoadedData(cbs::detail::Handle probe, std::unique_ptr<SLoadedData> data) {
  std::lock_guard<std::recursive_mutex> lock(m_LoadedLock);
  for (std::size_t i = 0; i < m_Loaded.size(); ++i) {
    if (m_Loaded[i].first != probe) continue;
    if (data) {
      m_Loaded[i].second = std::move(data);
    } else {
      m_Loaded[i] = std::move(m_Loaded.back());
      m_Loaded.pop_back();
    }
    return;
  }
  if (data) m_Loaded.emplace_back(probe, std::move(data));
}

const CoEnvprobeSystem::SLoadedData* CoEnvprobeSystem::GetLoadedData(cbs::detail::Handle probe) const {
  std::lock_guard<std::recursive_mutex> lock(m_LoadedLock);
  for (const auto& entry : m_Loaded)
    if (entry.first == probe) return entry.second.get();
  return nullptr;
}

std::size_t CoEnvprobeSystem::GetActiveProbeCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_ProbesLock);
  return m_ActiveProbes.size();
}

void CoEnvprobeSystem::FrameUpdate(void* system, cbs::WorldIndex, cbs::Call::TYPE) {
  // The per-probe streaming work is the lighting code's; the window still moves on.
  static_cast<CoEnvprobeSystem*>(system)->UpdateProbes([](cbs::detail::Handle) {});
}

void CoEnvprobeSystem::OnWorldCreated(cbs::WorldIndex world) {
  GetSystemCallManager().AddSystemCall(world, this, this, &CoEnvprobeSystem::FrameUpdate, cbs::Call::OnFrame);
}

void CoEnvprobeSystem::OnWorldDestroyed(cbs::WorldIndex world) {
  GetSystemCallManager().RemoveSystemCall(world, this, this, &CoEnvprobeSystem::FrameUpdate, cbs::Call::OnFrame);
}
