#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"

#include <thread>
#include <vector>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"

CHierarchyElementSynchronizer* g_pHierarchyElementSynchronizer = nullptr;

namespace {
// A slot is the list index in bits 24-31 and the position in bits 0-23 (kCapacity < 2^24).
constexpr std::uint32_t kHesListShift = 24;
constexpr std::uint32_t kHesPositionMask = (1u << kHesListShift) - 1u;
static_assert(CHierarchyElementSynchronizer::kCapacity <= kHesPositionMask);
static_assert(CHierarchyElementSynchronizer::kGroups == CThreadContextManager::kMaxGroups);
}  // namespace

CHierarchyElementSynchronizer::CHierarchyElementSynchronizer() {
  for (SList& list : m_Lists) {
    list.m_Slots.reset(new std::atomic<CHierarchyElementPool*>[kCapacity]);
    for (std::uint32_t i = 0; i < kCapacity; ++i) list.m_Slots[i].store(nullptr, std::memory_order_relaxed);
  }
  g_pHierarchyElementSynchronizer = this;
}

CHierarchyElementSynchronizer::~CHierarchyElementSynchronizer() {
  if (g_pHierarchyElementSynchronizer == this) g_pHierarchyElementSynchronizer = nullptr;
}

std::uint32_t CHierarchyElementSynchronizer::ListIndexOf(std::uint32_t group) {
  return group >= 1 && group <= kGroups ? group - 1 : 0;
}

std::uint32_t CHierarchyElementSynchronizer::Append(CHierarchyElementPool* pool) {
  const std::uint32_t index = ListIndexOf(CThreadContextManager::GetThreadGroup());
  SList& list = m_Lists[index];
  const std::uint32_t position = list.m_Count.fetch_add(1, std::memory_order_acq_rel);
  if (position >= kCapacity) {
    list.m_Count.fetch_sub(1, std::memory_order_acq_rel);
    if (!list.m_OverflowReported.exchange(true))
      SC_LOG_ERROR("HierarchyElementSynchronizer: more than {} pools queued in one frame by thread group {}; the "
                   "rest wait for their next write",
                   kCapacity, index + 1);
    return kNoSlot;
  }
  list.m_Slots[position].store(pool, std::memory_order_release);
  return (index << kHesListShift) | position;
}

void CHierarchyElementSynchronizer::Withdraw(CHierarchyElementPool* pool, std::uint32_t slot) {
  const std::uint32_t index = slot >> kHesListShift;
  const std::uint32_t position = slot & kHesPositionMask;
  if (slot == kNoSlot || index >= kGroups || position >= kCapacity) return;
  CHierarchyElementPool* expected = pool;
  m_Lists[index].m_Slots[position].compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

std::uint32_t CHierarchyElementSynchronizer::GetQueuedCount(std::uint32_t group) const {
  if (group < 1 || group > kGroups) return 0;
  const std::uint32_t n = m_Lists[group - 1].m_Count.load(std::memory_order_acquire);
  return n < kCapacity ? n : kCapacity;
}

std::uint32_t CHierarchyElementSynchronizer::GetQueuedCount() const {
  std::uint32_t total = 0;
  for (std::uint32_t group = 1; group <= kGroups; ++group) total += GetQueuedCount(group);
  return total;
}

void CHierarchyElementSynchronizer::Drain(SList& list) {
  const std::uint32_t queued = list.m_Count.load(std::memory_order_acquire);
  const std::uint32_t count = queued < kCapacity ? queued : kCapacity;
  std::vector<CHierarchyElementPool*> retry;
  for (std::uint32_t i = 0; i < count; ++i) {
    CHierarchyElementPool* pool = list.m_Slots[i].exchange(nullptr, std::memory_order_acq_rel);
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
  list.m_Count.store(0, std::memory_order_release);
  list.m_OverflowReported.store(false, std::memory_order_relaxed);
}

void CHierarchyElementSynchronizer::SynchronizeGroup(std::uint32_t group) {
  if (group < 1 || group > kGroups) return;
  Drain(m_Lists[group - 1]);
}

void CHierarchyElementSynchronizer::SynchronizeAll() {
  for (SList& list : m_Lists) Drain(list);
}
