#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/basekit/kvl/event.h"

namespace {

// A subscriber whose handler logs its name and may run a test step from inside the raise.
struct EventListener : ISharedObjectTS {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void()> during;

  EventListener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void OnRaise(int) {
    log->push_back(name);
    if (during) during();
  }
  void OnOther(int) {}
};

using EventIntDelegate = MemberDelegate<NativePtr, EventListener, void, int>;
using EventTrackedDelegate = MemberDelegate<SmartPtrTS, EventListener, void, int>;

EventIntDelegate EventBind(EventListener& l, int priority = 0) {
  return EventIntDelegate(&l, &EventListener::OnRaise, priority);
}

TEST(EventTest, HigherPriorityFirstAndEqualPrioritiesInSubscriptionOrder) {
  std::vector<std::string> log;
  EventListener a("a", &log), b("b", &log), c("c", &log), d("d", &log), e("e", &log);
  Event<int> ev;
  ev.AddHandler(EventBind(a, 0));
  ev.AddHandler(EventBind(b, 5));
  ev.AddHandler(EventBind(c, 0));
  ev.AddHandler(EventBind(d, -1));
  ev.AddHandler(EventBind(e, 5));
  ev.NotifyListeners(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
}

TEST(EventTest, DuplicateSubscriptionsAreCalledTwiceAndRemovedOneAtATime) {
  std::vector<std::string> log;
  EventListener a("a", &log), b("b", &log);
  Event<int> ev;
  ev.AddHandler(EventBind(a, 1));
  ev.AddHandler(EventBind(b, 0));
  ev.AddHandler(EventBind(a, 0));
  ev.NotifyListeners(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

  EXPECT_TRUE(ev.RemoveHandler(EventBind(a)));
  log.clear();
  ev.NotifyListeners(0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST(EventTest, RemoveHandlerMissesOnEmptyListAndOtherTypes) {
  std::vector<std::string> log;
  EventListener a("a", &log);
  Event<int> ev;
  EXPECT_FALSE(ev.RemoveHandler(EventBind(a)));
  ev.AddHandler(EventBind(a));
  // Same target, other function; same target and function, other concrete delegate type.
  EXPECT_FALSE(ev.RemoveHandler(EventIntDelegate(&a, &EventListener::OnOther)));
  EXPECT_FALSE(ev.RemoveHandler(EventTrackedDelegate(&a, &EventListener::OnRaise)));
  EXPECT_EQ(ev.GetHandlers().size(), 1u);
}

// Subscription changes made by a handler during a raise, and what each raise calls.
TEST(EventTest, ChangesDuringRaiseAreDeferred) {
  struct Case {
    const char* name;
    std::function<void(Event<int>&, EventListener& late)> during;  // run by "first"
    bool lateSubscribedBefore;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
    unsigned handlersAfter;
  };
  const Case kCases[] = {
      {"subscribe_waits_for_next_raise", [](Event<int>& ev, EventListener& l) { ev.AddHandler(EventBind(l)); },
       false, {"first"}, {"first", "late"}, 2},
      {"subscribe_then_unsubscribe_leaves_nothing",
       [](Event<int>& ev, EventListener& l) {
         ev.AddHandler(EventBind(l));
         ev.Unsubscribe(EventBind(l));
       },
       false, {"first"}, {"first"}, 1},
      {"unsubscribe_then_subscribe_keeps_one",
       [](Event<int>& ev, EventListener& l) {
         ev.Unsubscribe(EventBind(l));
         ev.AddHandler(EventBind(l));
       },
       true, {"first", "late"}, {"first", "late"}, 2},
      {"unsubscribed_later_handler_still_called_this_raise",
       [](Event<int>& ev, EventListener& l) { ev.Unsubscribe(EventBind(l)); }, true, {"first", "late"}, {"first"}, 1},
      {"unsubscribing_absent_then_subscribing_subscribes",
       [](Event<int>& ev, EventListener& l) {
         ev.Unsubscribe(EventBind(l));
         ev.AddHandler(EventBind(l));
       },
       false, {"first"}, {"first", "late"}, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    EventListener first("first", &log), late("late", &log);
    Event<int> ev;
    ev.AddHandler(EventBind(first, 10));
    if (c.lateSubscribedBefore) ev.AddHandler(EventBind(late, 0));
    bool once = true;
    first.during = [&] {
      if (once) c.during(ev, late);
      once = false;
    };
    ev.NotifyListeners(0);
    EXPECT_EQ(log, c.firstRaise);
    EXPECT_FALSE(ev.IsDispatching());
    log.clear();
    ev.NotifyListeners(0);
    EXPECT_EQ(log, c.secondRaise);
    EXPECT_EQ(ev.GetHandlers().size(), c.handlersAfter);
  }
}

TEST(EventTest, RunningHandlerUnsubscribesItself) {
  std::vector<std::string> log;
  EventListener a("a", &log), b("b", &log);
  Event<int> ev;
  ev.AddHandler(EventBind(a, 1));
  ev.AddHandler(EventBind(b, 0));
  a.during = [&] { ev.Unsubscribe(EventBind(a)); };
  ev.NotifyListeners(0);
  ev.NotifyListeners(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
  EXPECT_EQ(ev.GetHandlers().size(), 1u);
}

TEST(EventTest, UnboundDelegatesAreDroppedWithoutBeingCalled) {
  std::vector<std::string> log;
  EventListener keep("keep", &log);
  Event<int> ev;
  ev.AddHandler(EventIntDelegate(nullptr, &EventListener::OnRaise, 3));
  {
    EventListener gone("gone", &log);
    ev.AddHandler(EventTrackedDelegate(&gone, &EventListener::OnRaise, 2));
    EXPECT_EQ(gone.ISharedObject_Count(), 1u);  // the stored clone tracks it; the temporary is gone
  }
  ev.AddHandler(EventBind(keep, 1));
  ev.NotifyListeners(0);
  EXPECT_EQ(log, (std::vector<std::string>{"keep"}));
  EXPECT_EQ(ev.GetHandlers().size(), 1u);
}

TEST(EventTest, TrackedDelegateCallsLiveTargetAndReleasesItsRegistration) {
  std::vector<std::string> log;
  EventListener target("t", &log);
  {
    Event<int> ev;
    ev.AddHandler(EventTrackedDelegate(&target, &EventListener::OnRaise));
    ev.NotifyListeners(0);
    EXPECT_EQ(log, (std::vector<std::string>{"t"}));
    EXPECT_TRUE(ev.RemoveHandler(EventTrackedDelegate(&target, &EventListener::OnRaise)));
    EXPECT_EQ(target.ISharedObject_Count(), 0u);
    ev.AddHandler(EventTrackedDelegate(&target, &EventListener::OnRaise));
  }
  EXPECT_EQ(target.ISharedObject_Count(), 0u);  // the event's destruction unregistered its clone
}

TEST(EventTest, NestedRaiseLeavesOuterChangesDeferred) {
  std::vector<std::string> log;
  EventListener outer("outer", &log), inner("inner", &log), added("added", &log);
  Event<int> ev;
  ev.AddHandler(EventBind(outer, 1));
  ev.AddHandler(EventBind(inner, 0));
  ev.AddHandler(EventIntDelegate(nullptr, &EventListener::OnRaise, 0));  // unbound
  int depth = 0;
  outer.during = [&] {
    if (depth++ > 0) return;
    ev.NotifyListeners(0);  // re-entrant raise
    EXPECT_TRUE(ev.IsDispatching());
    ev.AddHandler(EventBind(added, 5));
    ev.Unsubscribe(EventBind(outer));
  };
  ev.NotifyListeners(0);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer", "inner", "inner"}));
  EXPECT_FALSE(ev.IsDispatching());
  log.clear();
  ev.NotifyListeners(0);
  EXPECT_EQ(log, (std::vector<std::string>{"added", "inner"}));
  EXPECT_EQ(ev.GetHandlers().size(), 2u);
}

TEST(EventTest, AddHandsBackSharedEntry) {
  std::vector<std::string> log;
  EventListener a("a", &log);
  DelegateList<int> list;
  auto entry = list.Add(EventBind(a, 7));
  EXPECT_EQ(entry.use_count(), 2);
  EXPECT_EQ(entry->GetPriority(), 7);
  EXPECT_TRUE(entry->Equals(EventBind(a)));
  list.Clear();
  EXPECT_EQ(entry.use_count(), 1);
  entry->Invoke(0);  // the caller's reference keeps the delegate alive
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

}  // namespace
