#include <gtest/gtest.h>

#include <optional>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/set.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"

namespace {

using qe::test::PtrGameObject;
using qe::test::PtrHost;
using ObjectSet = kvl::set<CRTTIObject*>;

TEST(ObjectWalkTest, CycleIsWalkedOnceAndSharedTargetsCountOnce) {
  PtrHost a, b, c;
  a.m_Raw = &b;
  b.m_Raw = &a;
  a.m_Raws.push_back(&b);
  a.m_Raws.push_back(&c);
  ObjectSet all, rawElements;
  a.GetAllObjects(all, rawElements, true, std::nullopt);
  EXPECT_EQ(all.size(), 3u);  // a itself through b's pointer, b and c once each
  EXPECT_TRUE(all.contains(&a));
  EXPECT_EQ(rawElements.size(), 2u);

  ObjectSet shallow, shallowRaw;
  b.GetAllObjects(shallow, shallowRaw, false, std::nullopt);
  EXPECT_EQ(shallow.size(), 1u);  // a, not what a points at
}

TEST(ObjectWalkTest, RejectingFilterStillCollectsRawVectorElements) {
  PtrHost a, b;
  a.m_Raws.push_back(&b);
  a.m_Raw = &b;
  ObjectSet all, rawElements;
  int asked = 0;
  auto rejectOthers = [&](CRTTIObject* o) {
    ++asked;
    return o == &a;
  };
  a.GetAllObjects(all, rawElements, true, kvl::function_ref<bool(CRTTIObject*)>(rejectOthers));
  EXPECT_EQ(all.size(), 0u);
  EXPECT_EQ(rawElements.size(), 1u);
  EXPECT_GT(asked, 0);
}

TEST(ObjectWalkTest, GameObjectsComeBackAsScriptHalves) {
  PtrGameObject five(5);
  PtrHost host, plain;
  host.m_Script = &five.script;
  host.m_Raw = &plain;
  kvl::vector<IGSObject*> out;
  host.GetAllObjects(out, true);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], &five.script);
}

}  // namespace
