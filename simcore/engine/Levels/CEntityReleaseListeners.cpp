#include "simcore/engine/Levels/CEntityReleaseListeners.h"

#include <algorithm>

CEntityReleaseListeners::SharedDelegate CEntityReleaseListeners::Subscribe(int priority, Delegate fn) {
  if (!fn) return nullptr;
  auto shared = std::make_shared<Delegate>(std::move(fn));
  SEntry entry{priority, shared};
  if (m_Notifying)
    m_PendingSubscriptions.push_back(std::move(entry));
  else
    Insert(std::move(entry));
  return shared;
}

void CEntityReleaseListeners::Unsubscribe(const SharedDelegate& delegate) {
  if (!delegate) return;
  if (m_Notifying) {
    m_PendingRemovals.push_back(delegate.get());
    // A subscription still waiting for the walk to end goes at once.
    std::erase_if(m_PendingSubscriptions, [&](const SEntry& e) { return e.m_Delegate.lock() == delegate; });
    return;
  }
  EraseNow(delegate.get());
}

void CEntityReleaseListeners::Notify(cbs::CPointer<cbs::CEntity> handle) {
  // A listener that releases another entity must not start a second walk over the list the
  // outer one is changing: that release is queued and told once the outer walk has ended.
  if (m_Notifying) {
    m_QueuedHandles.push_back(handle);
    return;
  }
  m_QueuedHandles.push_back(handle);
  for (std::size_t next = 0; next < m_QueuedHandles.size(); ++next) {
    const cbs::CPointer<cbs::CEntity> current = m_QueuedHandles[next];
    m_Notifying = true;
    std::size_t i = 0;
    while (i < m_Entries.size()) {
      SharedDelegate delegate = m_Entries[i].m_Delegate.lock();
      if (!delegate) {
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      (*delegate)(current);
      ++i;
    }
    m_Notifying = false;
    for (const Delegate* removed : m_PendingRemovals) EraseNow(removed);
    m_PendingRemovals.clear();
    std::vector<SEntry> pending;
    pending.swap(m_PendingSubscriptions);
    for (SEntry& entry : pending) Insert(std::move(entry));
  }
  m_QueuedHandles.clear();
}

void CEntityReleaseListeners::Insert(SEntry entry) {
  const auto at = std::find_if(m_Entries.begin(), m_Entries.end(),
                               [&](const SEntry& e) { return e.m_Priority < entry.m_Priority; });
  m_Entries.insert(at, std::move(entry));
}

void CEntityReleaseListeners::EraseNow(const Delegate* delegate) {
  std::erase_if(m_Entries, [&](const SEntry& e) {
    const SharedDelegate locked = e.m_Delegate.lock();
    return !locked || locked.get() == delegate;
  });
}
