#include "platform/basekit/thread/ThreadContextManager.h"

#include "platform/basekit/thread/ThreadContextData.h"

CThreadContextManager g_ThreadContextManager;

namespace {
thread_local std::uint32_t t_ThreadContext = 0;
}

std::uint32_t CThreadContextManager::GetThreadContext() const { return t_ThreadContext; }

void CThreadContextManager::SetThreadContext(std::uint32_t context) { t_ThreadContext = context; }

std::uint32_t CThreadContextManager::RegisterForSynchronization(CThreadContextDataNodeBase* node) {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::uint32_t word = node->m_Registration.load(std::memory_order_relaxed);
  if (word != kNotRegistered) return word;
  word = static_cast<std::uint32_t>(m_Queued.size());
  m_Queued.push_back(node);
  node->m_Registration.store(word, std::memory_order_release);
  return word;
}

void CThreadContextManager::Unregister(CThreadContextDataNodeBase* node) {
  std::lock_guard<std::mutex> guard(m_Lock);
  const std::uint32_t word = node->m_Registration.load(std::memory_order_relaxed);
  if (word < m_Queued.size() && m_Queued[word] == node) m_Queued[word] = nullptr;
  node->m_Registration.store(kNotRegistered, std::memory_order_relaxed);
}

void CThreadContextManager::Synchronize() {
  std::lock_guard<std::mutex> guard(m_Lock);
  for (CThreadContextDataNodeBase* node : m_Queued) {
    if (!node) continue;
    node->Copy();
    node->m_Registration.store(kNotRegistered, std::memory_order_release);
  }
  m_Queued.clear();
}

std::size_t CThreadContextManager::GetQueuedCount() {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::size_t n = 0;
  for (CThreadContextDataNodeBase* node : m_Queued) n += node != nullptr;
  return n;
}
