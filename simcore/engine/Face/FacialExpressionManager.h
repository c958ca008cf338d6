#pragma once
// FacialExpressionManager, least form: the process-wide facial-expression manager that the
// animation packs bring up and take down. It holds the lip-sync data of the current speech
// language: released before the speech changes and acquired again afterwards. Expressions
// and lip-sync playback come with the face subsystem. Header-only until that subsystem
// gives the folder sources.
#include <atomic>
#include <cstdint>

class FacialExpressionManager {
 public:
  // Makes the manager; a second call keeps the first. Never null.
  static FacialExpressionManager* Create() {
    if (FacialExpressionManager* existing = Slot().load()) return existing;
    auto* manager = new FacialExpressionManager();
    Slot().store(manager);
    return manager;
  }
  // Deletes the manager; nothing when none exists.
  static void Destroy() { delete Slot().exchange(nullptr); }
  // The manager; null outside Create..Destroy.
  static FacialExpressionManager* Get() { return Slot().load(); }

  // Drops the lip-sync data of the current speech language; nothing when none is held.
  void ReleaseLipsync() { m_LipsyncHeld = false; }
  // Loads the lip-sync data of the current speech language again.
  void AcquireLipsync() {
    m_LipsyncHeld = true;
    ++m_LipsyncLoads;
  }
  bool IsLipsyncHeld() const { return m_LipsyncHeld; }
  std::uint32_t GetLipsyncLoads() const { return m_LipsyncLoads; }

 private:
  FacialExpressionManager() = default;
  static std::atomic<FacialExpressionManager*>& Slot() {
    static std::atomic<FacialExpressionManager*> manager{nullptr};
    return manager;
  }

  bool m_LipsyncHeld = true;
  std::uint32_t m_LipsyncLoads = 0;
};
