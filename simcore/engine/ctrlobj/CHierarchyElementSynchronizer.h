#pragma once
// CHierarchyElementSynchronizer: the hierarchy element pools written since the last frame
// synchronisation, one list per thread group (the writer's group, CThreadContextManager).
// Writers append lock-free; a synchronisation point drains one group's list, or all of them
// (no render-context reader runs then), retrying pools whose parent pool must go first.
// Pools are queued only while a synchroniser exists (engine start-up makes one).
#include <atomic>
#include <cstdint>
#include <memory>

class CHierarchyElementPool;

class CHierarchyElementSynchronizer {
 public:
  // Pools one group's list holds per frame.
  static constexpr std::uint32_t kCapacity = 131072;
  // Lists: one per thread group 1..kGroups (a thread of no group or an unknown group
  // queues on group 1's list).
  static constexpr std::uint32_t kGroups = 4;
  // What Append answers when the list is full.
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

  // Installs itself as the process's synchroniser.
  CHierarchyElementSynchronizer();
  // Uninstalls itself; pools still queued stay marked queued (their owners are gone first).
  ~CHierarchyElementSynchronizer();
  CHierarchyElementSynchronizer(const CHierarchyElementSynchronizer&) = delete;
  CHierarchyElementSynchronizer& operator=(const CHierarchyElementSynchronizer&) = delete;

  // Takes the next slot of the calling thread's group for `pool`; returns the slot (the
  // group is part of it), or kNoSlot when that list is full (logged once per frame; the
  // pool is then not queued and catches up on a later write).
  std::uint32_t Append(CHierarchyElementPool* pool);
  // Withdraws a queued pool (its owner dies); nothing when the slot holds another pool.
  void Withdraw(CHierarchyElementPool* pool, std::uint32_t slot);
  // Synchronises every pool queued on thread group `group`'s list and empties it; nothing
  // for a group outside 1..kGroups. Call with no render-context reader of those pools.
  void SynchronizeGroup(std::uint32_t group);
  // SynchronizeGroup for every group. Call with the thread context 0 and no render-context
  // reader active.
  void SynchronizeAll();
  // Pools queued on all lists / on one group's list (0 for an unknown group).
  std::uint32_t GetQueuedCount() const;
  std::uint32_t GetQueuedCount(std::uint32_t group) const;

 private:
  struct SList {
    std::unique_ptr<std::atomic<CHierarchyElementPool*>[]> m_Slots;
    std::atomic<std::uint32_t> m_Count{0};
    std::atomic<bool> m_OverflowReported{false};
  };
  static std::uint32_t ListIndexOf(std::uint32_t group);
  void Drain(SList& list);

  SList m_Lists[kGroups];
};

// The process's synchroniser; null before start-up and after shutdown.
extern CHierarchyElementSynchronizer* g_pHierarchyElementSynchronizer;
