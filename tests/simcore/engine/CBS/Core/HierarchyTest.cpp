#include <gtest/gtest.h>

#include <vector>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/CoHierarchyRepl.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

void ExpectHierMtxNear(const mtx34& a, const mtx34& b, float tol = 1e-4f) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.at(i), b.at(i), tol) << "element " << i;
}

mtx34 HierTranslate(float x, float y, float z) { return mtx34({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z}); }
mtx34 HierScale(float s) { return mtx34({s, 0, 0}, {0, s, 0}, {0, 0, s}, {0, 0, 0}); }

std::vector<const CoHierarchy*> ChildOrder(const CoHierarchy& parent) {
  std::vector<const CoHierarchy*> order;
  for (const CoHierarchy* c = parent.GetChild(); c != nullptr; c = c->GetNext()) order.push_back(c);
  return order;
}

// A parent that answers a different matrix for its elements than for itself.
class ElementParent : public CoHierarchy {
 public:
  mtx34 GetWorldXformElement(int element) const override {
    return element < 0 ? GetWorldXform() : GetWorldXform() * HierTranslate(0.f, 0.f, 10.f * static_cast<float>(element));
  }
  void Notify(unsigned char bits) const { NotifyChildren(bits); }
};

class HierarchyTest : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.Synchronize(); }
  void TearDown() override { g_ThreadContextManager.Synchronize(); }
};

struct ChainCase {
  const char* name;
  mtx34 rootLocal;
  mtx34 midLocal;
  mtx34 leafLocal;
};

TEST_F(HierarchyTest, WorldIsProductOfLocalsDownTheChain) {
  const ChainCase kCases[] = {
      {"identity", mtx34::IDENTITY, mtx34::IDENTITY, mtx34::IDENTITY},
      {"translations_add", HierTranslate(1, 2, 3), HierTranslate(10, 0, 0), HierTranslate(0, 0, -4)},
      {"rotation_turns_child_offset", mtx34::rotation_z(90.f), HierTranslate(1, 0, 0), HierTranslate(0, 2, 0)},
      {"scale_stretches_offsets", HierScale(2.f), HierTranslate(1, 1, 1), HierScale(0.5f)},
      {"mixed", HierTranslate(5, 0, 0) * mtx34::rotation_y(30.f), HierScale(3.f) * mtx34::rotation_x(45.f),
       HierTranslate(0, 1, 0)},
  };
  for (const ChainCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CoHierarchy root, mid, leaf;
    mid.SetLocalXform(c.midLocal);
    leaf.SetLocalXform(c.leafLocal);
    ASSERT_TRUE(mid.AttachTo(&root, false, -1));
    ASSERT_TRUE(leaf.AttachTo(&mid, false, -1));
    // Setting the root's local matrix last must reach the leaf through the middle.
    root.SetLocalXform(c.rootLocal);
    ExpectHierMtxNear(mid.GetWorldXform(), c.rootLocal * c.midLocal);
    ExpectHierMtxNear(leaf.GetWorldXform(), c.rootLocal * c.midLocal * c.leafLocal);
    ExpectHierMtxNear(leaf.GetLocalXform(), c.leafLocal);
    ExpectHierMtxNear(leaf.GetWorldXform() * leaf.GetInvWorldXform(), mtx34::IDENTITY);
  }
}

TEST_F(HierarchyTest, AttachKeepWorldRecomputesLocal) {
  CoHierarchy parent, child;
  parent.SetLocalXform(HierTranslate(4, 0, 0) * mtx34::rotation_z(90.f));
  child.SetLocalXform(HierTranslate(1, 2, 3));
  ASSERT_TRUE(child.AttachTo(&parent, true, -1));
  ExpectHierMtxNear(child.GetWorldXform(), HierTranslate(1, 2, 3));
  ExpectHierMtxNear(child.GetLocalXform(), parent.GetInvWorldXform() * HierTranslate(1, 2, 3));
}

TEST_F(HierarchyTest, AttachRefusals) {
  CoHierarchy parent, child, grandchild;
  ASSERT_TRUE(child.AttachTo(&parent, false, -1));
  ASSERT_TRUE(grandchild.AttachTo(&child, false, -1));
  EXPECT_FALSE(child.AttachTo(&parent, false, -1));  // same parent, same element
  EXPECT_FALSE(child.AttachTo(&child, false, -1));
  EXPECT_FALSE(child.AttachTo(nullptr, false, -1));
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(parent.AttachTo(&grandchild, false, -1));  // would close a loop
  }
  EXPECT_FALSE(parent.IsAttached());
  EXPECT_TRUE(parent.IsAncestorOf(&grandchild));
  EXPECT_TRUE(parent.IsAncestorOf(&parent));
  EXPECT_FALSE(grandchild.IsAncestorOf(&parent));
  EXPECT_FALSE(parent.IsAncestorOf(nullptr));
}

TEST_F(HierarchyTest, ChildListOrderAndDetachRelinks) {
  CoHierarchy parent, c1, c2, c3;
  c1.AttachTo(&parent, false, -1);
  c2.AttachTo(&parent, false, -1);
  c3.AttachTo(&parent, false, -1);
  EXPECT_EQ(ChildOrder(parent), (std::vector<const CoHierarchy*>{&c3, &c2, &c1}));

  c2.Detach(false, false);
  EXPECT_EQ(ChildOrder(parent), (std::vector<const CoHierarchy*>{&c3, &c1}));
  EXPECT_EQ(c1.GetPrev(), &c3);
  EXPECT_EQ(c2.GetParent(), nullptr);
  EXPECT_EQ(c2.GetNext(), nullptr);

  c3.Detach(false, false);
  EXPECT_EQ(parent.GetChild(), &c1);
  EXPECT_EQ(c1.GetPrev(), nullptr);

  // Re-attaching under another element moves the child to the head again.
  c2.AttachTo(&parent, false, -1);
  c1.AttachTo(&parent, false, 2);
  EXPECT_EQ(ChildOrder(parent), (std::vector<const CoHierarchy*>{&c1, &c2}));
  EXPECT_EQ(c1.GetParentElementIdx(), 2);
}

TEST_F(HierarchyTest, DetachModes) {
  struct Case {
    const char* name;
    bool keepWorld;
    bool noUpdate;
    bool worldIsOldLocal;  // else the world stays
    bool localIsOldWorld;  // else the local stays
  };
  const Case kCases[] = {
      {"world_follows_local", false, false, true, false},
      {"world_kept", true, false, false, true},
      {"no_update", false, true, false, false},
      {"no_update_keep", true, true, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CoHierarchy parent, child;
    parent.SetLocalXform(HierTranslate(10, 0, 0));
    child.SetLocalXform(HierTranslate(0, 1, 0));
    child.AttachTo(&parent, false, -1);
    const mtx34 oldWorld = child.GetWorldXform();
    const mtx34 oldLocal = child.GetLocalXform();
    child.Detach(c.keepWorld, c.noUpdate);
    EXPECT_FALSE(child.IsAttached());
    ExpectHierMtxNear(child.GetWorldXform(), c.worldIsOldLocal ? oldLocal : oldWorld);
    ExpectHierMtxNear(child.GetLocalXform(), c.localIsOldWorld ? oldWorld : oldLocal);
  }
}

TEST_F(HierarchyTest, PausedNotificationsRunOnceOnResume) {
  CoHierarchy parent, child;
  child.SetLocalXform(HierTranslate(0, 1, 0));
  child.AttachTo(&parent, false, -1);
  const std::uint32_t revision = child.GetRootUpdateRevision();
  parent.PauseChildNotifications(true);
  parent.SetLocalXform(HierTranslate(1, 0, 0));
  parent.SetLocalXform(HierTranslate(2, 0, 0));
  EXPECT_EQ(child.GetRootUpdateRevision(), revision);
  ExpectHierMtxNear(child.GetWorldXform(), HierTranslate(0, 1, 0));
  parent.PauseChildNotifications(false);
  EXPECT_EQ(child.GetRootUpdateRevision(), revision + 1);
  ExpectHierMtxNear(child.GetWorldXform(), HierTranslate(2, 1, 0));
}

TEST_F(HierarchyTest, ElementNotificationMovesOnlyElementChildren) {
  ElementParent parent;
  CoHierarchy whole, bone;
  whole.AttachTo(&parent, false, -1);
  bone.AttachTo(&parent, false, 1);
  ExpectHierMtxNear(bone.GetWorldXform(), HierTranslate(0, 0, 10));
  const std::uint32_t wholeRev = whole.GetRootUpdateRevision();
  const std::uint32_t boneRev = bone.GetRootUpdateRevision();
  parent.Notify(0x04);
  EXPECT_EQ(whole.GetRootUpdateRevision(), wholeRev);
  EXPECT_EQ(bone.GetRootUpdateRevision(), boneRev + 1);
}

TEST_F(HierarchyTest, ConstrainedPinsRotationAndScale) {
  CoHierarchy parent;
  parent.SetLocalXform(HierTranslate(3, 0, 0) * mtx34::rotation_z(90.f) * HierScale(2.f));

  CoHierarchyConstrained rotFixed;
  rotFixed.m_IsRotationFixed = true;
  rotFixed.SetLocalXform(HierTranslate(1, 0, 0));
  rotFixed.AttachTo(&parent, false, -1);
  // Position follows the parent (turned and scaled offset); axes keep the local rotation
  // with the parent's per-axis lengths.
  ExpectHierMtxNear(rotFixed.GetWorldXform(), mtx34({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {3, 2, 0}));

  CoHierarchyConstrained scaleFixed;
  scaleFixed.m_IsScaleFixed = true;
  scaleFixed.SetLocalXform(HierTranslate(1, 0, 0));
  scaleFixed.AttachTo(&parent, false, -1);
  ExpectHierMtxNear(scaleFixed.GetWorldXform(), HierTranslate(3, 2, 0) * mtx34::rotation_z(90.f));
}

TEST_F(HierarchyTest, DestroyedParentLeavesChildrenInPlace) {
  CoHierarchy child;
  {
    CoHierarchy parent;
    parent.SetLocalXform(HierTranslate(5, 0, 0));
    child.SetLocalXform(HierTranslate(0, 1, 0));
    child.AttachTo(&parent, false, -1);
    parent.OnDestroy();
    EXPECT_EQ(parent.GetChild(), nullptr);
  }
  EXPECT_FALSE(child.IsAttached());
  ExpectHierMtxNear(child.GetWorldXform(), HierTranslate(5, 1, 0));
  ExpectHierMtxNear(child.GetLocalXform(), HierTranslate(5, 1, 0));
}

TEST_F(HierarchyTest, DestructorWithoutOnDestroyLeavesNoDanglingLinks) {
  CoHierarchy parent, first;
  first.AttachTo(&parent, false, -1);
  {
    CoHierarchy doomed, orphan;
    doomed.AttachTo(&parent, false, -1);
    orphan.AttachTo(&doomed, false, -1);
  }
  EXPECT_EQ(ChildOrder(parent), (std::vector<const CoHierarchy*>{&first}));
  EXPECT_EQ(first.GetPrev(), nullptr);
}

TEST_F(HierarchyTest, ReplicatedActivationClearsStaticAndKeepsTree) {
  cbs::CEntity entity;
  ASSERT_TRUE(entity.AnyEntityFlagSet(cbs::FEntity::STATIC));
  CoHierarchyRepl repl;
  CoHierarchy child;
  child.AttachTo(&repl, false, -1);
  repl.SetEntity(&entity, false);
  repl.OnActivate();
  EXPECT_FALSE(entity.AnyEntityFlagSet(cbs::FEntity::STATIC));
  repl.SetLocalXform(HierTranslate(0, 0, 7));
  ExpectHierMtxNear(child.GetWorldXform(), HierTranslate(0, 0, 7));
  repl.SetEntity(nullptr, false);
}

}  // namespace
