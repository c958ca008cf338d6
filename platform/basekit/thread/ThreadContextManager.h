#pragma once
// Thread contexts: each thread carries a small value that picks which copy of
// double-buffered engine state it sees (0 the host thread, 1 the logic, 2 and above the
// renderer), and a thread group (1-based) whose context collects the nodes changed by its
// threads until the group's synchronisation copies their update copy over their render copy.
//
// A node's registration word says where it waits: kNotRegistered, the held states used
// while the manager copies it, kClaimed while a thread registers it, an index into the
// group's fixed table, or, once the table is full or closed, an overflow entry
// kOverflowBase + 128 * n + 2 * t in the list of job thread t.
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/basekit/thread/SpinLock.h"

class CThreadContextDataNodeBase;

namespace thread_context_detail {
// The calling thread's context value. Read inline: every read of double-buffered state asks
// for it, and a call into this library plus a dynamic TLS lookup cost more than the read.
// Initial-exec: this library is loaded with the process, so the slot sits in static TLS.
extern __thread std::uint32_t t_Context __attribute__((tls_model("initial-exec")));
}  // namespace thread_context_detail

class CThreadContextManager {
 public:
  static constexpr std::uint32_t kNotRegistered = 0xFFFFFFFFu;
  // Held by the manager while it copies the node; a mark meanwhile turns it into kHeldMarked.
  static constexpr std::uint32_t kHeld = 0xFFFFFFFEu;
  static constexpr std::uint32_t kHeldMarked = 0xFFFFFFFDu;
  static constexpr std::uint32_t kClaimed = 0xFFFFFFFCu;
  static constexpr std::uint32_t kOverflowBase = 4096;
  static constexpr std::uint32_t kMaxTableSize = 4096;
  // Longest overflow list before an append: one more entry would reach kClaimed.
  static constexpr std::uint32_t kMaxOverflowEntries = 0x1FFEEFFu;
  static constexpr std::uint32_t kJobThreads = 32;
  static constexpr std::uint32_t kMaxGroups = 4;

  // One thread group's collection of changed nodes.
  struct CGroupContext {
    struct SDeferredRemoval {
      std::uint32_t m_Word;
      CThreadContextDataNodeBase* m_Node;
    };
    // Per job thread; written by that thread (thread index 0 is shared by every thread the
    // job manager does not know, hence the lock).
    // A spin lock: it guards a push or a store of one entry, never a wait.
    struct SJobThreadLists {
      sp_spincriticalsection m_Lock;
      std::vector<CThreadContextDataNodeBase*> m_Overflow;
      std::vector<SDeferredRemoval> m_DeferredRemovals;
      // The synchronisation's working copy, swapped with m_Overflow so that both keep their
      // capacity from frame to frame; touched only by the synchronising thread.
      std::vector<CThreadContextDataNodeBase*> m_Spare;
    };

    std::atomic<CThreadContextDataNodeBase*> m_Table[kMaxTableSize] = {};
    std::atomic<std::uint64_t> m_UsedCount{0};
    std::atomic<std::int32_t> m_FreeCount{static_cast<std::int32_t>(kMaxTableSize)};
    std::atomic<bool> m_Closed{false};
    // Frame pipelining: the render side may still read the previous frame while the logic
    // writes, so marks go to the per-thread overflow lists instead of the shared table.
    std::atomic<bool> m_FramePipelining{false};
    // True while SynchronizeGroup copies this group.
    std::atomic<bool> m_Synchronizing{false};
    std::uint32_t m_TableSize = kMaxTableSize;
    SJobThreadLists m_JobThreads[kJobThreads];
  };

  CThreadContextManager();
  ~CThreadContextManager();
  CThreadContextManager(const CThreadContextManager&) = delete;
  CThreadContextManager& operator=(const CThreadContextManager&) = delete;

  // The calling thread's context value; 0 on a thread that never set one.
  std::uint32_t GetThreadContext() const { return thread_context_detail::t_Context; }
  void SetThreadContext(std::uint32_t context) { thread_context_detail::t_Context = context; }

  // The calling thread's group, 1 unless set; 0 means none (its marks register nothing).
  static std::uint32_t GetThreadGroup();
  // Values above kMaxGroups are logged and ignored.
  static void SetThreadGroup(std::uint32_t group);
  // The calling thread's job-thread index, 0 without a job manager or for threads it does
  // not know.
  static std::uint32_t GetJobThreadIndex();

  // Group `group`'s context; null for 0 or above kMaxGroups.
  CGroupContext* GetGroupContext(std::uint32_t group);

  // Copies every node changed in `group` once (table first, then the overflow lists of job
  // threads 0..31), frees their words and reopens the table. Must not run while nodes of the
  // group die. Unknown groups do nothing.
  void SynchronizeGroup(std::uint32_t group);
  // Every group in turn.
  void Synchronize();
  // Switches frame pipelining for every group. Call it as the host between frames (no
  // synchronisation running); never fails.
  void EnableFramePipelining(bool on);
  // Whether frame pipelining is on (the calling thread's group when `group` is 0). False for
  // an unknown group.
  bool IsFramePipeliningEnabled(std::uint32_t group = 0);
  // True while `group` is being synchronised (its nodes are being copied); false for an
  // unknown group.
  bool IsSynchronizing(std::uint32_t group);

  // Live nodes waiting in all groups.
  std::size_t GetQueuedCount();
  // Entries of `group`'s table used before the overflow lists take over, clamped to
  // 1..kMaxTableSize; only while the group holds no nodes (after a synchronisation).
  // False for an unknown group.
  bool SetTableSize(std::uint32_t group, std::uint32_t size);

 private:
  static void ApplyDeferredRemovals(CGroupContext& ctx);

  CGroupContext* m_Groups[kMaxGroups];
};

// The process-wide manager.
extern CThreadContextManager g_ThreadContextManager;
