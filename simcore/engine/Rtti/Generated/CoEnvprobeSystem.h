#pragma once
// CoEnvprobeSystem: the component system of CoEnvprobe. Keeps the active probes, which the
// per-frame update visits ten at a time, and the data reads that have finished per probe.
// Owns the loaded records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/Rtti/Generated/CoEnvprobe.h"

class CoEnvprobeSystem : public cbs::CComponentSystem<CoEnvprobe, cbs::CSystemWorldData<CoEnvprobe>> {
 public:
  // Probes visited by one per-frame update.
  static constexpr unsigned kProbesPerUpdate = 10;

  // Data read from a probe's file: the bytes and their count.
  struct SLoadedData {
    std::unique_ptr<char[]> m_Buffer;
    std::size_t m_Size = 0;
  };

  CoEnvprobeSystem() = default;
  ~CoEnvprobeSystem() override;

  // A probe that activates adds its handle; a second add of the same handle is ignored.
  void AddActiveProbe(cbs::detail::Handle probe);
  // Removes the handle (the last entry takes its place) and its loaded data; nothing when
  // the handle is not listed.
  void RemoveActiveProbe(cbs::detail::Handle probe);
  // Replaces (freeing) the probe's loaded data; a null record clears it.
  void SetLoadedData(cbs::detail::Handle probe, std::unique_ptr<SLoadedData> data);
  // The probe's loaded data; null when none.
  const SLoadedData* GetLoadedData(cbs::detail::Handle probe) const;

  // One per-frame update: hands `visit` the handles of at most kProbesPerUpdate active probes
  // from the cursor on, then moves the cursor on (back to 0 at the end of the list).
  template <class F>
  void UpdateProbes(F&& visit) {
    std::vector<cbs::detail::Handle> window;
    {
      std::lock_guard<std::recursive_mutex> lock(m_ProbesLock);
      if (m_Cursor >= m_ActiveProbes.size()) m_Cursor = 0;
      const std::size_t end = std::min<std::size_t>(m_Cursor + kProbesPerUpdate, m_ActiveProbes.size());
      window.assign(m_ActiveProbes.begin() + m_Cursor, m_ActiveProbes.begin() + end);
      m_Cursor += kProbesPerUpdate;
      if (m_Cursor >= m_ActiveProbes.size()) m_Cursor = 0;
      ++m_UpdateCount;
    }
    for (cbs::detail::Handle probe : window) visit(probe);
  }

  std::size_t GetActiveProbeCount() const;
  std::uint32_t GetCursor() const { return m_Cursor; }
  std::uint64_t GetUpdateCount() const { return m_UpdateCount; }
  // Squared-distance thresholds of the update: low-quality, high-quality and captured
  // reflections.
  float GetLowQualityDistance() const { return m_LowQualityDistance; }
  float GetHighQualityDistance() const { return m_HighQualityDistance; }
  float GetDynamicDistance() const { return m_DynamicDistance; }

  // The world's OnFrame system call runs the probes' update.
  void OnWorldCreated(cbs::WorldIndex world) override;
  void OnWorldDestroyed(cbs::WorldIndex world) override;

 private:
  static void FrameUpdate(void* system, cbs::WorldIndex world, cbs::Call::TYPE kind);

  mutable std::recursive_mutex m_ProbesLock;
  std::vector<cbs::detail::Handle> m_ActiveProbes;
  std::uint32_t m_Cursor = 0;
  float m_LowQualityDistance = 30.0f;
  float m_HighQualityDistance = 10.0f;
  float m_DynamicDistance = 30.0f;
  std::uint64_t m_UpdateCount = 0;
  mutable std::recursive_mutex m_LoadedLock;
  std::vector<std::pair<cbs::detail::Handle, std::unique_ptr<SLoadedData>>> m_Loaded;
};
