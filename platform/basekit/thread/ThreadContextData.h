#pragma once
// Double-buffered state tied to the thread-context manager: a write goes to the logic copy
// and queues the node; the render copy catches up at the synchronisation point.
#include <atomic>
#include <cstdint>

#include "platform/basekit/thread/ThreadContextManager.h"

class CThreadContextDataNodeBase {
 public:
  CThreadContextDataNodeBase() = default;
  CThreadContextDataNodeBase(const CThreadContextDataNodeBase&) = delete;
  CThreadContextDataNodeBase& operator=(const CThreadContextDataNodeBase&) = delete;

  // Copies the logic copy over the render copy; called by the manager only.
  virtual void Copy() = 0;
  virtual ~CThreadContextDataNodeBase() { g_ThreadContextManager.Unregister(this); }

  // Queues the node for the next synchronisation; returns the registration word.
  std::uint32_t MarkChanged() {
    const std::uint32_t word = m_Registration.load(std::memory_order_acquire);
    if (word != CThreadContextManager::kNotRegistered) return word;
    return g_ThreadContextManager.RegisterForSynchronization(this);
  }

  // kNotRegistered, or the node's position in the manager's queue. Written by the manager.
  std::atomic<std::uint32_t> m_Registration{CThreadContextManager::kNotRegistered};
};

template <int N, int Flags>
class CThreadContextDataNode : public CThreadContextDataNodeBase {};

// Two copies of T: contexts 0 and 1 read the logic copy, 2 and above the render copy.
template <class T, int N, int A, int B, int C>
class CThreadContextData : public CThreadContextDataNode<N, C> {
 public:
  CThreadContextData() = default;
  explicit CThreadContextData(const T& initial) : m_Logic(initial), m_Render(initial) {}

  const T& Get() const {
    return g_ThreadContextManager.GetThreadContext() >= 2 ? m_Render : m_Logic;
  }
  // The logic copy, after queueing the node.
  T& GetForWrite() {
    this->MarkChanged();
    return m_Logic;
  }
  const T& GetLogic() const { return m_Logic; }
  const T& GetRender() const { return m_Render; }

  void Copy() override { m_Render = m_Logic; }

 private:
  T m_Logic{};
  T m_Render{};
};
