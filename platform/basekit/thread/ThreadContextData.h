#pragma once
// Double-buffered state tied to the thread-context manager: a write goes to the update copy
// and marks the node changed for the writing thread's group; the render copy catches up at
// the group's synchronisation.
#include <atomic>
#include <cstdint>

#include "platform/basekit/thread/ThreadContextManager.h"

class CThreadContextDataNodeBase {
 public:
  CThreadContextDataNodeBase() = default;
  CThreadContextDataNodeBase(const CThreadContextDataNodeBase&) = delete;
  CThreadContextDataNodeBase& operator=(const CThreadContextDataNodeBase&) = delete;

  // Copies the update copy over the render copy; called by the manager only.
  virtual void Copy() = 0;
  // Leaves the group's table or overflow list (another job thread's list through this
  // thread's deferred removals) so the manager never copies a dead node.
  virtual ~CThreadContextDataNodeBase();

  // Registers the node with the calling thread's group unless it waits already; lock-free
  // while the group's table has room. Returns the registration word after the call
  // (kNotRegistered when the thread has no group or its overflow list is full, logged).
  std::uint32_t MarkChanged();

  // Written by MarkChanged and the manager only.
  std::atomic<std::uint32_t> m_Registration{CThreadContextManager::kNotRegistered};
};

// N (1 or 2) is the manager's to interpret.
template <int N, int Flags>
class CThreadContextDataNode : public CThreadContextDataNodeBase {};

// Two copies of T: contexts 0 and 1 read the update copy, 2 and above the render copy.
template <class T, int N, int A, int B, int C>
class CThreadContextData : public CThreadContextDataNode<N, C> {
 public:
  // A node that copies nothing: stands in where a list needs a node of this shape.
  class CDummyNode : public CThreadContextDataNode<N, C> {
   public:
    void Copy() override {}
  };

  CThreadContextData() = default;
  explicit CThreadContextData(const T& initial) : m_Logic(initial), m_Render(initial) {}

  const T& Get() const {
    return g_ThreadContextManager.GetThreadContext() >= 2 ? m_Render : m_Logic;
  }
  // The update copy, after marking the node changed.
  T& GetForWrite() {
    this->MarkChanged();
    return m_Logic;
  }
  // The update copy for a change the writer undoes before it returns (a bit set and cleared
  // around one call): the render copy never needs it, so the node is not marked and the
  // manager copies nothing. Logic threads only; never fails.
  T& GetForTransientWrite() { return m_Logic; }
  const T& GetLogic() const { return m_Logic; }
  const T& GetRender() const { return m_Render; }

  void Copy() override { m_Render = m_Logic; }

 private:
  T m_Logic{};
  T m_Render{};
};
