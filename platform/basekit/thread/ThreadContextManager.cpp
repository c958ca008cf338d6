#include "platform/basekit/thread/ThreadContextManager.h"

#include <mutex>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ThreadContextData.h"

CThreadContextManager g_ThreadContextManager;

__thread std::uint32_t thread_context_detail::t_Context __attribute__((tls_model("initial-exec"))) = 0;

namespace {

const core::logger::LogCategory kThreadContextLog("ThreadContext");

// Static TLS like the context value: read by every mark and node destruction.
__thread std::uint32_t t_ThreadGroupIndex __attribute__((tls_model("initial-exec"))) = 1;

constexpr std::uint32_t OverflowThread(std::uint32_t word) {
  return ((word - CThreadContextManager::kOverflowBase) >> 1) & 31u;
}
constexpr std::uint32_t OverflowEntry(std::uint32_t word) {
  return (word - CThreadContextManager::kOverflowBase) >> 7;
}

// Copies one waiting node and frees its word; a node marked again while held is returned
// so the caller can register it anew once the table is open.
CThreadContextDataNodeBase* CopyHeldNode(CThreadContextDataNodeBase* node) {
  node->m_Registration.store(CThreadContextManager::kHeld, std::memory_order_release);
  node->Copy();
  const std::uint32_t after =
      node->m_Registration.exchange(CThreadContextManager::kNotRegistered, std::memory_order_acq_rel);
  return after == CThreadContextManager::kHeldMarked ? node : nullptr;
}

}  // namespace

CThreadContextManager::CThreadContextManager() {
  for (CGroupContext*& group : m_Groups) group = new CGroupContext();
}

// The group contexts stay: nodes held by other libraries' statics may die after this
// object at exit and still look up their group.
CThreadContextManager::~CThreadContextManager() = default;

std::uint32_t CThreadContextManager::GetThreadGroup() { return t_ThreadGroupIndex; }

void CThreadContextManager::SetThreadGroup(std::uint32_t group) {
  if (group > kMaxGroups) {
    SC_LOGC_ERROR(kThreadContextLog, "SetThreadGroup: group {} above the last group {}; kept {}", group,
                  kMaxGroups, t_ThreadGroupIndex);
    return;
  }
  t_ThreadGroupIndex = group;
}

std::uint32_t CThreadContextManager::GetJobThreadIndex() {
  const CJobManager* jobs = CJobManager::Get();
  return jobs != nullptr ? jobs->GetTaskThreadIndex() % kJobThreads : 0u;
}

CThreadContextManager::CGroupContext* CThreadContextManager::GetGroupContext(std::uint32_t group) {
  if (group == 0 || group > kMaxGroups) return nullptr;
  return m_Groups[group - 1];
}

void CThreadContextManager::ApplyDeferredRemovals(CGroupContext& ctx) {
  for (CGroupContext::SJobThreadLists& from : ctx.m_JobThreads) {
    std::vector<CGroupContext::SDeferredRemoval> removals;
    {
      std::lock_guard<sp_spincriticalsection> guard(from.m_Lock);
      removals.swap(from.m_DeferredRemovals);
    }
    for (const CGroupContext::SDeferredRemoval& r : removals) {
      CGroupContext::SJobThreadLists& owner = ctx.m_JobThreads[OverflowThread(r.m_Word)];
      std::lock_guard<sp_spincriticalsection> guard(owner.m_Lock);
      const std::uint32_t entry = OverflowEntry(r.m_Word);
      // The pointer check keeps a stale word from clearing a later node's entry.
      if (entry < owner.m_Overflow.size() && owner.m_Overflow[entry] == r.m_Node)
        owner.m_Overflow[entry] = nullptr;
    }
  }
}

void CThreadContextManager::SynchronizeGroup(std::uint32_t group) {
  CGroupContext* ctx = GetGroupContext(group);
  if (ctx == nullptr) return;
  ctx->m_Closed.store(true, std::memory_order_release);
  ctx->m_Synchronizing.store(true, std::memory_order_release);
  ApplyDeferredRemovals(*ctx);

  std::vector<CThreadContextDataNodeBase*> markedAgain;
  const std::uint64_t used = ctx->m_UsedCount.load(std::memory_order_acquire);
  const std::uint64_t end = used < ctx->m_TableSize ? used : ctx->m_TableSize;
  for (std::uint64_t i = 0; i < end; ++i) {
    CThreadContextDataNodeBase* node = ctx->m_Table[i].exchange(nullptr, std::memory_order_acq_rel);
    if (node == nullptr) continue;
    if (CThreadContextDataNodeBase* again = CopyHeldNode(node)) markedAgain.push_back(again);
  }
  for (CGroupContext::SJobThreadLists& lists : ctx->m_JobThreads) {
    std::vector<CThreadContextDataNodeBase*>& overflow = lists.m_Spare;
    overflow.clear();
    {
      // Marks made from here on land in the emptied list and wait for the next synchronisation.
      std::lock_guard<sp_spincriticalsection> guard(lists.m_Lock);
      overflow.swap(lists.m_Overflow);
    }
    for (CThreadContextDataNodeBase* node : overflow) {
      if (node == nullptr) continue;
      if (CThreadContextDataNodeBase* again = CopyHeldNode(node)) markedAgain.push_back(again);
    }
    overflow.clear();
  }

  ctx->m_UsedCount.store(0, std::memory_order_relaxed);
  ctx->m_FreeCount.store(static_cast<std::int32_t>(ctx->m_TableSize), std::memory_order_relaxed);
  ctx->m_Closed.store(false, std::memory_order_release);
  ctx->m_Synchronizing.store(false, std::memory_order_release);
  for (CThreadContextDataNodeBase* node : markedAgain) node->MarkChanged();
}

void CThreadContextManager::EnableFramePipelining(bool on) {
  for (CGroupContext* ctx : m_Groups) ctx->m_FramePipelining.store(on, std::memory_order_release);
}

bool CThreadContextManager::IsFramePipeliningEnabled(std::uint32_t group) {
  const CGroupContext* ctx = GetGroupContext(group == 0 ? GetThreadGroup() : group);
  return ctx != nullptr && ctx->m_FramePipelining.load(std::memory_order_acquire);
}

bool CThreadContextManager::IsSynchronizing(std::uint32_t group) {
  const CGroupContext* ctx = GetGroupContext(group);
  return ctx != nullptr && ctx->m_Synchronizing.load(std::memory_order_acquire);
}

void CThreadContextManager::Synchronize() {
  for (std::uint32_t g = 1; g <= kMaxGroups; ++g) SynchronizeGroup(g);
}

std::size_t CThreadContextManager::GetQueuedCount() {
  std::size_t n = 0;
  for (CGroupContext* ctx : m_Groups) {
    ApplyDeferredRemovals(*ctx);
    for (std::uint32_t i = 0; i < ctx->m_TableSize; ++i)
      n += ctx->m_Table[i].load(std::memory_order_acquire) != nullptr;
    for (CGroupContext::SJobThreadLists& lists : ctx->m_JobThreads) {
      std::lock_guard<sp_spincriticalsection> guard(lists.m_Lock);
      for (CThreadContextDataNodeBase* node : lists.m_Overflow) n += node != nullptr;
    }
  }
  return n;
}

bool CThreadContextManager::SetTableSize(std::uint32_t group, std::uint32_t size) {
  CGroupContext* ctx = GetGroupContext(group);
  if (ctx == nullptr) return false;
  if (size == 0) size = 1;
  if (size > kMaxTableSize) size = kMaxTableSize;
  ctx->m_TableSize = size;
  ctx->m_UsedCount.store(0, std::memory_order_relaxed);
  ctx->m_FreeCount.store(static_cast<std::int32_t>(size), std::memory_order_release);
  return true;
}

// --- Node side

std::uint32_t CThreadContextDataNodeBase::MarkChanged() {
  using M = CThreadContextManager;
  std::uint32_t word = m_Registration.load(std::memory_order_acquire);
  if (word < M::kHeld) return word;  // waiting already, or being registered

  M::CGroupContext* ctx = g_ThreadContextManager.GetGroupContext(M::GetThreadGroup());
  if (ctx == nullptr) return word;

  for (;;) {
    std::uint32_t expected = M::kNotRegistered;
    if (m_Registration.compare_exchange_strong(expected, M::kClaimed, std::memory_order_acq_rel)) break;
    if (expected == M::kHeld) {
      if (m_Registration.compare_exchange_strong(expected, M::kHeldMarked, std::memory_order_acq_rel))
        return M::kHeldMarked;
      continue;
    }
    return expected;
  }

  // A full table stays full until the synchronisation: a plain load spares the locked
  // decrement on every mark that goes to the overflow lists.
  if (!ctx->m_Closed.load(std::memory_order_acquire) && !ctx->m_FramePipelining.load(std::memory_order_relaxed) &&
      ctx->m_FreeCount.load(std::memory_order_relaxed) >= 1 &&
      ctx->m_FreeCount.fetch_sub(1, std::memory_order_acq_rel) >= 1) {
    const auto index = static_cast<std::uint32_t>(ctx->m_UsedCount.fetch_add(1, std::memory_order_acq_rel));
    ctx->m_Table[index].store(this, std::memory_order_release);
    m_Registration.store(index, std::memory_order_release);
    return index;
  }

  const std::uint32_t thread = M::GetJobThreadIndex();
  M::CGroupContext::SJobThreadLists& lists = ctx->m_JobThreads[thread];
  std::lock_guard<sp_spincriticalsection> guard(lists.m_Lock);
  const std::size_t n = lists.m_Overflow.size();
  if (n > M::kMaxOverflowEntries) {
    m_Registration.store(M::kNotRegistered, std::memory_order_release);
    SC_LOGC_ERROR(kThreadContextLog, "MarkChanged: overflow list of job thread {} is full ({} entries); node not registered",
                  thread, n);
    return M::kNotRegistered;
  }
  word = M::kOverflowBase + 128u * static_cast<std::uint32_t>(n) + 2u * thread;
  lists.m_Overflow.push_back(this);
  m_Registration.store(word, std::memory_order_release);
  return word;
}

CThreadContextDataNodeBase::~CThreadContextDataNodeBase() {
  using M = CThreadContextManager;
  const std::uint32_t word = m_Registration.load(std::memory_order_acquire);
  if (word >= M::kClaimed) return;
  M::CGroupContext* ctx = g_ThreadContextManager.GetGroupContext(M::GetThreadGroup());
  if (ctx == nullptr) return;

  if (word >= M::kOverflowBase) {
    const std::uint32_t owner = OverflowThread(word);
    const std::uint32_t self = M::GetJobThreadIndex();
    M::CGroupContext::SJobThreadLists& lists = ctx->m_JobThreads[self];
    std::lock_guard<sp_spincriticalsection> guard(lists.m_Lock);
    if (owner == self) {
      const std::uint32_t entry = OverflowEntry(word);
      if (entry < lists.m_Overflow.size() && lists.m_Overflow[entry] == this) lists.m_Overflow[entry] = nullptr;
    } else {
      lists.m_DeferredRemovals.push_back({word, this});
    }
    return;
  }
  // Only our own slot: a word read in another group must not clear that group's node.
  CThreadContextDataNodeBase* self = this;
  if (word < ctx->m_TableSize) ctx->m_Table[word].compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}
