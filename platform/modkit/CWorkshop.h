#pragma once
// CWorkshop, least form: the user-content workshop instance the game creates at start-up,
// updates each tick while workshop updates are on, and deletes when the game window goes.
// No user-content service exists on this platform, so the instance reports itself
// unavailable and an update only counts itself. Header-only: modkit has no compiled sources.
#include <atomic>
#include <cstdint>

class CWorkshop {
 public:
  // Makes the process's instance unless one exists; never fails.
  static void CreateInstance() {
    if (!Slot()) Slot() = new CWorkshop();
  }
  // Deletes the instance; nothing without one.
  static void DeleteInstance() {
    delete Slot();
    Slot() = nullptr;
  }
  // Null without an instance.
  static CWorkshop* GetInstancePtr() { return Slot(); }
  // The instance; only valid while GetInstancePtr is not null.
  static CWorkshop& GetInstance() { return *Slot(); }

  // The availability byte: 0, no service here.
  std::uint8_t IsAvailable() const { return m_Available; }
  void Update() { ++m_Updates; }
  std::uint64_t GetUpdateCount() const { return m_Updates; }

 private:
  static CWorkshop*& Slot() {
    static CWorkshop* instance = nullptr;
    return instance;
  }
  std::uint8_t m_Available = 0;
  std::uint64_t m_Updates = 0;
};
