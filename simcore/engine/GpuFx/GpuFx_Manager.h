#pragma once
// GpuFx_Manager, least form: the process-wide GPU particle manager the game starts. It
// updates the particles of the active levels once per tick and is paused around
// screenshots. No particle system exists yet: updates and pauses are recorded. Header-only
// until the particle subsystem gives its folder sources.
#include <atomic>
#include <cstdint>
#include <vector>

#include "simcore/engine/GpuFx/IGpuFx_Manager.h"

class ILevel;

class GpuFx_Manager : public IGpuFx_Manager {
 public:
  // Makes the manager and publishes it as g_pGpuFxManager; a second call keeps the first.
  static GpuFx_Manager* Create() {
    if (GpuFx_Manager* existing = Slot().load()) return existing;
    auto* manager = new GpuFx_Manager();
    Slot().store(manager);
    g_pGpuFxManager = manager;
    return manager;
  }
  // Deletes the manager; nothing when none exists.
  static void Destroy() {
    GpuFx_Manager* manager = Slot().exchange(nullptr);
    if (manager && g_pGpuFxManager == manager) g_pGpuFxManager = nullptr;
    delete manager;
  }
  // Null outside Create..Destroy.
  static GpuFx_Manager* Get() { return Slot().load(); }

  // The per-tick update of the particles of `levels`.
  void UpdateLevels(const std::vector<ILevel*>& levels) {
    static_cast<void>(levels);
    ++m_Updates;
  }
  // Pauses or resumes the simulation (screenshots wait for streaming with it paused).
  void SetPaused(bool paused) { m_Paused = paused; }
  bool IsPaused() const { return m_Paused; }
  std::uint64_t GetUpdates() const { return m_Updates; }

 private:
  GpuFx_Manager() = default;
  static std::atomic<GpuFx_Manager*>& Slot() {
    static std::atomic<GpuFx_Manager*> manager{nullptr};
    return manager;
  }

  bool m_Paused = false;
  std::uint64_t m_Updates = 0;
};
