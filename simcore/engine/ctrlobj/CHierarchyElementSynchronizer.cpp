#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"

#include <thread>
#include <vector>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"

CHierarchyElementSynchronizer* g_pHierarchyElementSynchronizer = nullptr;

CHierarchyElementSynchronizer::CHierarchyElementSynchronizer()
    : m_Slots(new std::atomic<CHierarchyElementPool*>[kCapacity]) {
  for (std::uint32_t i = 0; i < kCapacity; ++i) m_Slots[i].store(nullptr, std::memory_order_relaxed);
  g_pHierarchyElementSynchronizer = this;
}

CHierarchyElementSynchronizer::~CHierarchyElementSynchronizer() {
  if (g_pHierarchyElementSynchronizer == this) g_pHierarchyElementSynchronizer = nullptr;
}

std::uint32_t CHierarchyElementSynchronizer::Append(CHierarchyElementPool* pool) {
  const std::uint32_t slot = m_Count.fetch_add(1, std::memory_order_acq_rel);
  if (slot >= kCapacity) {
    m_Count.fetch_sub(1, std::memory_order_acq_rel);
    if (!m_OverflowReported.exchange(true))
      SC_LOG_ERROR("HierarchyElementSynchronizer: more than {} pools queued in one frame; the rest wait for "
                   "their next write",
                   kCapacity);
    return kCapacity;
  }
  m_Slots[slot].store(pool, std::memory_order_release);
  return slot;
}

void CHierarchyElementSynchronizer::Withdraw(CHierarchyElementPool* pool, std::uint32_t slot) {
  if (slot >= kCapacity) return;
  CHierarchyElementPool* expected = pool;
  m_Slots[slot].compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

std::uint32_t CHierarchyElementSynchronizer::GetQueuedCount() const {
  const std::uint32_t n = m_Count.load(std::memory_order_acquire);
  return n < kCapacity ? n : kCapacity;
}

void CHierarchyElementSynchronizer::SynchronizeAll() {
  const std::uint32_t count = GetQueuedCount();
  std::vector<CHierarchyElementPool*> retry;
  for (std::uint32_t i = 0; i < count; ++i) {
    CHierarchyElementPool* pool = m_Slots[i].exchange(nullptr, std::memory_order_acq_rel);
    if (!pool) continue;
    if (pool->Synchronize() == CHierarchyElementPool::kQueued) retry.push_back(pool);
  }
  // A pool waits only for a parent pool another job is synchronising; each pass finishes
  // at least one pool of a chain, so the passes are bounded by the number of pools.
  for (std::size_t pass = 0; !retry.empty() && pass <= count; ++pass) {
    std::vector<CHierarchyElementPool*> still;
    for (CHierarchyElementPool* pool : retry)
      if (pool->Synchronize() == CHierarchyElementPool::kQueued) still.push_back(pool);
    if (still.size() == retry.size()) std::this_thread::yield();
    retry.swap(still);
  }
  m_Count.store(0, std::memory_order_release);
  m_OverflowReported.store(false, std::memory_order_relaxed);
}
