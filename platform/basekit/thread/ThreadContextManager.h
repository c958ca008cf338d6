#pragma once
// Thread contexts: each thread carries a small value that picks which copy of
// double-buffered engine state it sees (0 the host thread, 1 the logic, 2 and above the
// renderer), and changed nodes wait here until the frame's synchronisation point copies
// their logic copy over their render copy.
#include <cstdint>
#include <mutex>
#include <vector>

class CThreadContextDataNodeBase;

class CThreadContextManager {
 public:
  // Registration word of a node that is not queued.
  static constexpr std::uint32_t kNotRegistered = 0xFFFFFFFFu;

  // The calling thread's context value; 0 on a thread that never set one.
  std::uint32_t GetThreadContext() const;
  void SetThreadContext(std::uint32_t context);

  // Queues `node` for the next Synchronize unless it is queued; returns its registration word.
  std::uint32_t RegisterForSynchronization(CThreadContextDataNodeBase* node);
  // Drops a queued node (a dying node); nothing when it is not queued.
  void Unregister(CThreadContextDataNodeBase* node);
  // Runs the copy operation of every queued node, in queueing order, and empties the queue.
  void Synchronize();
  // Number of nodes queued now.
  std::size_t GetQueuedCount();

 private:
  std::mutex m_Lock;
  std::vector<CThreadContextDataNodeBase*> m_Queued;
};

// The process-wide manager.
extern CThreadContextManager g_ThreadContextManager;
