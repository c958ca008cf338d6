#pragma once
// CHierarchyElementSynchronizer: the list of hierarchy element pools written since the last
// frame synchronisation. Writers append lock-free; the synchronisation point drains the
// list (no render-context reader runs then), retrying pools whose parent pool must go
// first. Pools are queued only while a synchroniser exists (engine start-up makes one).
#include <atomic>
#include <cstdint>
#include <memory>

class CHierarchyElementPool;

class CHierarchyElementSynchronizer {
 public:
  static constexpr std::uint32_t kCapacity = 131072;

  // Installs itself as the process's synchroniser.
  CHierarchyElementSynchronizer();
  // Uninstalls itself; pools still queued stay marked queued (their owners are gone first).
  ~CHierarchyElementSynchronizer();
  CHierarchyElementSynchronizer(const CHierarchyElementSynchronizer&) = delete;
  CHierarchyElementSynchronizer& operator=(const CHierarchyElementSynchronizer&) = delete;

  // Takes the next slot for `pool`; returns the slot, or kCapacity when the list is full
  // (logged; the pool is then not queued and catches up on a later write).
  std::uint32_t Append(CHierarchyElementPool* pool);
  // Withdraws a queued pool (its owner dies); nothing when the slot holds another pool.
  void Withdraw(CHierarchyElementPool* pool, std::uint32_t slot);
  // Synchronises every queued pool and empties the list. Call with the thread context 0
  // and no render-context reader active.
  void SynchronizeAll();
  std::uint32_t GetQueuedCount() const;

 private:
  std::unique_ptr<std::atomic<CHierarchyElementPool*>[]> m_Slots;
  std::atomic<std::uint32_t> m_Count{0};
  std::atomic<bool> m_OverflowReported{false};
};

// The process's synchroniser; null before start-up and after shutdown.
extern CHierarchyElementSynchronizer* g_pHierarchyElementSynchronizer;
