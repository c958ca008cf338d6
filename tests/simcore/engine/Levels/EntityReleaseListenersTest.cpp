#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/Levels/CEntityReleaseListeners.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

using Handle = cbs::CPointer<cbs::CEntity>;

Handle ReleaseTestHandle(std::uint64_t value) { return Handle(static_cast<cbs::detail::Handle>(value)); }

TEST(EntityReleaseListeners, HigherPriorityFirstEqualOnesInSubscriptionOrder) {
  CEntityReleaseListeners list;
  std::vector<std::string> calls;
  auto low = list.Subscribe(1, [&](Handle) { calls.push_back("low"); });
  auto highA = list.Subscribe(5, [&](Handle) { calls.push_back("highA"); });
  auto highB = list.Subscribe(5, [&](Handle) { calls.push_back("highB"); });
  auto mid = list.Subscribe(3, [&](Handle) { calls.push_back("mid"); });
  list.Notify(ReleaseTestHandle(0x10));
  EXPECT_EQ(calls, (std::vector<std::string>{"highA", "highB", "mid", "low"}));
  EXPECT_EQ(list.Subscribe(2, {}), nullptr) << "an empty function subscribes nothing";
}

TEST(EntityReleaseListeners, ListenersGetTheHandleAndDroppedDelegatesUnbind) {
  CEntityReleaseListeners list;
  std::vector<Handle> seen;
  auto kept = list.Subscribe(0, [&](Handle h) { seen.push_back(h); });
  {
    auto dropped = list.Subscribe(9, [&](Handle) { ADD_FAILURE() << "unbound listener called"; });
  }
  ASSERT_EQ(list.GetCount(), 2u);
  list.Notify(ReleaseTestHandle(0x20));
  EXPECT_EQ(seen, (std::vector<Handle>{ReleaseTestHandle(0x20)}));
  EXPECT_EQ(list.GetCount(), 1u) << "the unbound entry is erased by the walk";
}

// Changes made by a listener while the walk runs wait for its end: the new listener is not
// called for this release, the removed one still is, and both take effect afterwards.
TEST(EntityReleaseListeners, ChangesDuringTheWalkApplyAfterIt) {
  CEntityReleaseListeners list;
  std::vector<std::string> calls;
  CEntityReleaseListeners::SharedDelegate late, victim;
  victim = list.Subscribe(1, [&](Handle) { calls.push_back("victim"); });
  auto first = list.Subscribe(9, [&](Handle) {
    calls.push_back("first");
    EXPECT_TRUE(list.IsNotifying());
    if (!late) late = list.Subscribe(5, [&](Handle) { calls.push_back("late"); });
    list.Unsubscribe(victim);
  });
  list.Notify(ReleaseTestHandle(0x30));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "victim"}));
  EXPECT_FALSE(list.IsNotifying());

  calls.clear();
  list.Notify(ReleaseTestHandle(0x31));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  list.Unsubscribe(late);
  list.Unsubscribe(nullptr);
  calls.clear();
  list.Notify(ReleaseTestHandle(0x32));
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// A listener that releases another entity: that release is told after the current walk, to
// the list as it stands then.
TEST(EntityReleaseListeners, AReleaseToldInsideAListenerIsWalkedAfterTheCurrentOne) {
  CEntityReleaseListeners list;
  std::vector<std::uint64_t> seen;
  auto chain = list.Subscribe(2, [&](Handle h) {
    seen.push_back(static_cast<std::uint64_t>(h.GetHandle()));
    if (h == ReleaseTestHandle(0x40)) list.Notify(ReleaseTestHandle(0x41));
  });
  auto tail = list.Subscribe(1, [&](Handle h) { seen.push_back(static_cast<std::uint64_t>(h.GetHandle()) + 0x100); });
  list.Notify(ReleaseTestHandle(0x40));
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{0x40, 0x140, 0x41, 0x141}));
}

TEST(EntityReleaseListeners, TheLevelKeepsOneList) {
  CLevel level;
  ILevel& asInterface = level;
  ASSERT_NE(asInterface.GetEntityReleaseListeners(), nullptr);
  EXPECT_EQ(asInterface.GetEntityReleaseListeners(), level.GetEntityReleaseListeners());
}

}  // namespace
