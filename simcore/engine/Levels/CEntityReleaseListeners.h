#pragma once
// CEntityReleaseListeners: a level's listeners to entity releases, called in priority order
// (higher first; equal priorities in subscription order) with the handle of each entity of the
// level that is released. The list holds each listener's delegate weakly: the subscriber keeps
// the shared delegate Subscribe returns, and a listener whose delegate is gone is unbound and
// dropped at the next walk. Subscriptions and removals made while a walk runs (from inside a
// listener) take effect when the walk ends, and a release told from inside a listener is
// walked after it. Logic thread only; no lock.
#include <functional>
#include <memory>
#include <vector>

#include "simcore/engine/CBS/Core/CPointer.h"

namespace cbs {
class CEntity;
}

class CEntityReleaseListeners {
 public:
  using Delegate = std::function<void(cbs::CPointer<cbs::CEntity>)>;
  using SharedDelegate = std::shared_ptr<Delegate>;

  // Wraps `fn` in a shared delegate and subscribes it before the first listener of lower
  // priority; the caller keeps the result (dropping it unbinds the listener). Null for an empty
  // function.
  SharedDelegate Subscribe(int priority, Delegate fn);
  // Removes every entry of that delegate; nothing when it is not listed (or null).
  void Unsubscribe(const SharedDelegate& delegate);
  // Tells every bound listener, in order, that the entity of `handle` is being released.
  void Notify(cbs::CPointer<cbs::CEntity> handle);

  std::size_t GetCount() const { return m_Entries.size(); }
  bool IsNotifying() const { return m_Notifying; }

 private:
  struct SEntry {
    int m_Priority;
    std::weak_ptr<Delegate> m_Delegate;
  };
  void Insert(SEntry entry);
  void EraseNow(const Delegate* delegate);

  std::vector<SEntry> m_Entries;
  bool m_Notifying = false;
  std::vector<SEntry> m_PendingSubscriptions;
  std::vector<const Delegate*> m_PendingRemovals;
  // Releases told while a walk runs, in order; the first is the walk's own.
  std::vector<cbs::CPointer<cbs::CEntity>> m_QueuedHandles;
};
