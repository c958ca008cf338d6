#pragma once
// Multicast events: an Event keeps a priority-ordered list of delegates and calls each of
// them when raised. Handlers may subscribe and unsubscribe (themselves included) while the
// event is being raised; such changes wait on two pending lists until the raise ends, so
// the list being walked never changes under the walk.
//
// Not synchronised: subscribing, removing and raising one event happen on one thread at a
// time. Only the reference counts of the shared entries are atomic, because callers of
// DelegateList::Add may hold entries too.
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/shared/SmartPtrTS.h"

// The polymorphic base of every stored delegate: a priority and five operations.
template <class R, class... Args>
class AbstractDelegate {
 public:
  explicit AbstractDelegate(std::int32_t priority) : m_Priority(priority) {}
  virtual ~AbstractDelegate() = default;

  // A heap copy with the same priority, target and function. Cannot fail.
  virtual AbstractDelegate* Clone() const = 0;
  // True for a delegate of the same concrete type with the same target and function;
  // priorities are not compared.
  virtual bool Equals(const AbstractDelegate& other) const = 0;
  // Calls the bound function on the target with the event's arguments.
  virtual R Invoke(Args... args) = 0;
  // True while the delegate still has a target; unbound delegates are dropped by a raise.
  virtual bool IsBound() const = 0;

  std::int32_t GetPriority() const { return m_Priority; }

 protected:
  AbstractDelegate(const AbstractDelegate&) = default;
  AbstractDelegate& operator=(const AbstractDelegate&) = default;

  std::int32_t m_Priority;
};

// Holder of a delegate's target by plain pointer: bound while the pointer is not null.
template <class T>
class NativePtr {
 public:
  explicit NativePtr(T* target) : m_Target(target) {}
  T* Get() const { return m_Target; }
  bool IsValid() const { return m_Target != nullptr; }

 private:
  T* m_Target;
};

// A member function of a target object. Holder is NativePtr (plain pointer) or SmartPtrTS
// (tracking pointer: the delegate unbinds itself when the target object is destroyed).
template <template <class> class Holder, class Class, class R, class... Args>
class MemberDelegate : public AbstractDelegate<R, Args...> {
 public:
  using Method = R (Class::*)(Args...);

  MemberDelegate(Class* target, Method method, std::int32_t priority = 0)
      : AbstractDelegate<R, Args...>(priority), m_Target(target), m_Method(method) {}

  AbstractDelegate<R, Args...>* Clone() const override { return new MemberDelegate(*this); }
  bool Equals(const AbstractDelegate<R, Args...>& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const MemberDelegate&>(other);
    return o.m_Target.Get() == m_Target.Get() && o.m_Method == m_Method;
  }
  R Invoke(Args... args) override { return (m_Target.Get()->*m_Method)(args...); }
  bool IsBound() const override { return m_Target.IsValid(); }

 private:
  MemberDelegate(const MemberDelegate&) = default;

  Holder<Class> m_Target;
  Method m_Method;
};

// A priority-ordered list of shared delegate entries: non-increasing priority, and among
// equal priorities the entry added first comes first.
template <class... Args>
class DelegateList {
 public:
  using Delegate = AbstractDelegate<void, Args...>;
  using Entry = std::shared_ptr<Delegate>;

  // Stores a clone of `delegate` after every entry of equal or higher priority; returns an
  // additional reference to the stored entry. Cannot fail.
  Entry Add(const Delegate& delegate) {
    unsigned position = 0;
    const unsigned count = m_Entries.size();
    while (position < count && m_Entries[position]->GetPriority() >= delegate.GetPriority()) ++position;
    Entry entry(delegate.Clone());
    if (position == count) {
      m_Entries.push_back(entry);
    } else {
      m_Entries.insert(m_Entries.begin() + position, entry);
    }
    return entry;
  }
  // Erases the first entry equal to `delegate`; false when none matched.
  bool Remove(const Delegate& delegate) {
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
      if ((*it)->Equals(delegate)) {
        m_Entries.erase(it);
        return true;
      }
    }
    return false;
  }
  // Number of entries equal to `delegate`.
  unsigned Count(const Delegate& delegate) const {
    unsigned n = 0;
    for (const Entry& e : m_Entries) n += e->Equals(delegate) ? 1u : 0u;
    return n;
  }
  // Releases every entry; the storage stays for the next use.
  void Clear() { m_Entries.clear(); }

  unsigned size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }
  const Entry& operator[](unsigned i) const { return m_Entries[i]; }
  void EraseAt(unsigned i) { m_Entries.erase(m_Entries.begin() + i); }

 private:
  kvl::vector<Entry> m_Entries;
};

// The base of every event: the dispatching flag, the two pending lists and the handlers.
template <class... Args>
class AbstractEvent {
 public:
  using Delegate = AbstractDelegate<void, Args...>;
  using List = DelegateList<Args...>;

  AbstractEvent() = default;
  AbstractEvent(const AbstractEvent&) = delete;
  AbstractEvent& operator=(const AbstractEvent&) = delete;

  // Subscribes a clone of `delegate`. During a raise the subscription waits for the raise to
  // end, and cancels an unsubscription of an equal delegate made earlier in that raise.
  // Adding a delegate equal to a subscribed one adds a second entry. Cannot fail.
  void AddHandler(const Delegate& delegate) {
    if (!m_Dispatching) {
      m_Handlers.Add(delegate);
      return;
    }
    if (RemoveHandler(delegate, &m_PendingRemove)) return;
    m_PendingAdd.Add(delegate);
  }

  // Removes the first subscription equal to `delegate`; during a raise the removal waits for
  // the raise to end (a subscription made in the same raise is simply dropped). Removing a
  // delegate that is not subscribed changes nothing.
  void Unsubscribe(const Delegate& delegate) {
    if (!m_Dispatching) {
      RemoveHandler(delegate, &m_Handlers);
      return;
    }
    if (RemoveHandler(delegate, &m_PendingAdd)) return;
    // Queue only what the handler list can satisfy: a queued removal of a delegate that is
    // not subscribed would later swallow a real subscription made in the same raise.
    if (m_Handlers.Count(delegate) > m_PendingRemove.Count(delegate)) m_PendingRemove.Add(delegate);
  }

  // Erases the first entry of `list` (the handler list when null) equal to `delegate`;
  // false when none matched.
  bool RemoveHandler(const Delegate& delegate, List* list = nullptr) {
    return (list ? list : &m_Handlers)->Remove(delegate);
  }

  // Applies the removals queued during a raise and empties the queue.
  void ApplyPendingRemovals() {
    for (unsigned i = 0; i < m_PendingRemove.size(); ++i) m_Handlers.Remove(*m_PendingRemove[i]);
    m_PendingRemove.Clear();
  }

  // Calls every bound handler in order and drops unbound ones, then applies the changes
  // queued by the handlers. A handler that raises the same event again gets a walk of the
  // current handlers only: the outermost raise alone changes the list.
  void NotifyListeners(Args... args) {
    const bool outermost = !m_Dispatching;
    m_Dispatching = 1;
    for (unsigned i = 0; i < m_Handlers.size();) {
      Delegate& delegate = *m_Handlers[i];
      if (delegate.IsBound()) {
        delegate.Invoke(args...);
        ++i;
      } else if (outermost) {
        m_Handlers.EraseAt(i);
      } else {
        ++i;
      }
    }
    if (!outermost) return;
    m_Dispatching = 0;
    ApplyPendingRemovals();
    for (unsigned i = 0; i < m_PendingAdd.size(); ++i) m_Handlers.Add(*m_PendingAdd[i]);
    m_PendingAdd.Clear();
  }

  // Live subscriptions, in calling order.
  const List& GetHandlers() const { return m_Handlers; }
  bool IsDispatching() const { return m_Dispatching != 0; }

 protected:
  ~AbstractEvent() = default;

 private:
  std::uint8_t m_Dispatching = 0;
  List m_PendingAdd;
  List m_PendingRemove;
  List m_Handlers;
};

// An event whose handlers take Args.
template <class... Args>
class Event : public AbstractEvent<Args...> {
 public:
  Event() = default;
  virtual ~Event() = default;
};
