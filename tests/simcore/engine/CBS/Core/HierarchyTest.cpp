#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Animations/CPose.h"
#include "simcore/engine/Animations/IElementDef.h"
#include "simcore/engine/Animations/SInternalTransform.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/CoHierarchyRepl.h"
#include "simcore/engine/CBS/Replication/CoReplicator.h"
#include "tests/simcore/engine/CBS/Core/PooledHierarchy.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;
using Hier = qe::test::PooledHierarchy<>;

void ExpectHierMtxNear(const mtx34& a, const mtx34& b, float tol = 1e-4f) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.at(i), b.at(i), tol) << "element " << i;
}

mtx34 HierTranslate(float x, float y, float z) { return mtx34({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z}); }
mtx34 HierScale(float s) { return mtx34({s, 0, 0}, {0, s, 0}, {0, 0, s}, {0, 0, 0}); }

std::vector<const CoHierarchy*> ChildOrder(const CoHierarchy& parent) {
  std::vector<const CoHierarchy*> order;
  for (const CoHierarchy* c = parent.GetChild().Get(); c != nullptr; c = c->GetNext().Get()) order.push_back(c);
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
    Hier root, mid, leaf;
    mid->SetLocalXform(c.midLocal);
    leaf->SetLocalXform(c.leafLocal);
    ASSERT_TRUE(mid->AttachTo(root.get(), false, -1));
    ASSERT_TRUE(leaf->AttachTo(mid.get(), false, -1));
    // Setting the root's local matrix last must reach the leaf through the middle.
    root->SetLocalXform(c.rootLocal);
    ExpectHierMtxNear(mid->GetWorldXform(), c.rootLocal * c.midLocal);
    ExpectHierMtxNear(leaf->GetWorldXform(), c.rootLocal * c.midLocal * c.leafLocal);
    ExpectHierMtxNear(leaf->GetLocalXform(), c.leafLocal);
    ExpectHierMtxNear(leaf->GetWorldXform() * leaf->GetInvWorldXform(), mtx34::IDENTITY);
  }
}

TEST_F(HierarchyTest, AttachKeepWorldRecomputesLocal) {
  Hier parent, child;
  parent->SetLocalXform(HierTranslate(4, 0, 0) * mtx34::rotation_z(90.f));
  child->SetLocalXform(HierTranslate(1, 2, 3));
  ASSERT_TRUE(child->AttachTo(parent.get(), true, -1));
  ExpectHierMtxNear(child->GetWorldXform(), HierTranslate(1, 2, 3));
  ExpectHierMtxNear(child->GetLocalXform(), parent->GetInvWorldXform() * HierTranslate(1, 2, 3));
}

TEST_F(HierarchyTest, AttachRefusals) {
  Hier parent, child, grandchild;
  ASSERT_TRUE(child->AttachTo(parent.get(), false, -1));
  ASSERT_TRUE(grandchild->AttachTo(child.get(), false, -1));
  EXPECT_FALSE(child->AttachTo(parent.get(), false, -1));  // same parent, same element
  EXPECT_FALSE(child->AttachTo(child.get(), false, -1));
  EXPECT_FALSE(child->AttachTo(cbs::CPointer<CoHierarchy>(), false, -1));
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(parent->AttachTo(grandchild.get(), false, -1));  // would close a loop
  }
  EXPECT_FALSE(parent->IsAttached());
  EXPECT_TRUE(parent->IsAncestorOf(grandchild.get()));
  EXPECT_TRUE(parent->IsAncestorOf(parent.get()));
  EXPECT_FALSE(grandchild->IsAncestorOf(parent.get()));
  EXPECT_FALSE(parent->IsAncestorOf(cbs::CPointer<CoHierarchy>()));
}

TEST_F(HierarchyTest, ChildListOrderAndDetachRelinks) {
  Hier parent, c1, c2, c3;
  c1->AttachTo(parent.get(), false, -1);
  c2->AttachTo(parent.get(), false, -1);
  c3->AttachTo(parent.get(), false, -1);
  EXPECT_EQ(ChildOrder(*parent), (std::vector<const CoHierarchy*>{c3.get(), c2.get(), c1.get()}));

  c2->Detach(false, false);
  EXPECT_EQ(ChildOrder(*parent), (std::vector<const CoHierarchy*>{c3.get(), c1.get()}));
  EXPECT_EQ(c1->GetPrev().Get(), c3.get());
  EXPECT_EQ(c2->GetParent().Get(), nullptr);
  EXPECT_EQ(c2->GetNext().Get(), nullptr);

  c3->Detach(false, false);
  EXPECT_EQ(parent->GetChild().Get(), c1.get());
  EXPECT_EQ(c1->GetPrev().Get(), nullptr);

  // Re-attaching under another element moves the child to the head again.
  c2->AttachTo(parent.get(), false, -1);
  c1->AttachTo(parent.get(), false, 2);
  EXPECT_EQ(ChildOrder(*parent), (std::vector<const CoHierarchy*>{c1.get(), c2.get()}));
  EXPECT_EQ(c1->GetParentElementIdx(), 2);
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
    Hier parent, child;
    parent->SetLocalXform(HierTranslate(10, 0, 0));
    child->SetLocalXform(HierTranslate(0, 1, 0));
    child->AttachTo(parent.get(), false, -1);
    const mtx34 oldWorld = child->GetWorldXform();
    const mtx34 oldLocal = child->GetLocalXform();
    child->Detach(c.keepWorld, c.noUpdate);
    EXPECT_FALSE(child->IsAttached());
    ExpectHierMtxNear(child->GetWorldXform(), c.worldIsOldLocal ? oldLocal : oldWorld);
    ExpectHierMtxNear(child->GetLocalXform(), c.localIsOldWorld ? oldWorld : oldLocal);
  }
}

TEST_F(HierarchyTest, PausedNotificationsRunOnceOnResume) {
  Hier parent, child;
  child->SetLocalXform(HierTranslate(0, 1, 0));
  child->AttachTo(parent.get(), false, -1);
  const std::uint32_t revision = child->GetRootUpdateRevision();
  parent->PauseChildNotifications(true);
  parent->SetLocalXform(HierTranslate(1, 0, 0));
  parent->SetLocalXform(HierTranslate(2, 0, 0));
  EXPECT_EQ(child->GetRootUpdateRevision(), revision);
  ExpectHierMtxNear(child->GetWorldXform(), HierTranslate(0, 1, 0));
  parent->PauseChildNotifications(false);
  EXPECT_EQ(child->GetRootUpdateRevision(), revision + 1);
  ExpectHierMtxNear(child->GetWorldXform(), HierTranslate(2, 1, 0));
}

TEST_F(HierarchyTest, ElementNotificationMovesOnlyElementChildren) {
  qe::test::PooledHierarchy<ElementParent, CoHierarchy> parent;
  Hier whole, bone;
  whole->AttachTo(parent.get(), false, -1);
  bone->AttachTo(parent.get(), false, 1);
  ExpectHierMtxNear(bone->GetWorldXform(), HierTranslate(0, 0, 10));
  const std::uint32_t wholeRev = whole->GetRootUpdateRevision();
  const std::uint32_t boneRev = bone->GetRootUpdateRevision();
  parent->Notify(0x04);
  EXPECT_EQ(whole->GetRootUpdateRevision(), wholeRev);
  EXPECT_EQ(bone->GetRootUpdateRevision(), boneRev + 1);
}

TEST_F(HierarchyTest, ConstrainedPinsRotationAndScale) {
  Hier parent;
  parent->SetLocalXform(HierTranslate(3, 0, 0) * mtx34::rotation_z(90.f) * HierScale(2.f));

  qe::test::PooledHierarchy<CoHierarchyConstrained> rotFixed;
  rotFixed->m_IsRotationFixed = true;
  rotFixed->SetLocalXform(HierTranslate(1, 0, 0));
  rotFixed->AttachTo(parent.get(), false, -1);
  // Position follows the parent (turned and scaled offset); axes keep the local rotation
  // with the parent's per-axis lengths.
  ExpectHierMtxNear(rotFixed->GetWorldXform(), mtx34({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {3, 2, 0}));

  qe::test::PooledHierarchy<CoHierarchyConstrained> scaleFixed;
  scaleFixed->m_IsScaleFixed = true;
  scaleFixed->SetLocalXform(HierTranslate(1, 0, 0));
  scaleFixed->AttachTo(parent.get(), false, -1);
  ExpectHierMtxNear(scaleFixed->GetWorldXform(), HierTranslate(3, 2, 0) * mtx34::rotation_z(90.f));
}

TEST_F(HierarchyTest, DestroyedParentLeavesChildrenInPlace) {
  Hier child;
  {
    Hier parent;
    parent->SetLocalXform(HierTranslate(5, 0, 0));
    child->SetLocalXform(HierTranslate(0, 1, 0));
    child->AttachTo(parent.get(), false, -1);
    parent->OnDestroy();
    EXPECT_EQ(parent->GetChild().Get(), nullptr);
  }
  EXPECT_FALSE(child->IsAttached());
  ExpectHierMtxNear(child->GetWorldXform(), HierTranslate(5, 1, 0));
  ExpectHierMtxNear(child->GetLocalXform(), HierTranslate(5, 1, 0));
}

TEST_F(HierarchyTest, ReleaseWithoutOnDestroyLeavesNoDanglingLinks) {
  Hier parent, first, doomed, orphan, last;
  first->AttachTo(parent.get(), false, -1);
  doomed->AttachTo(parent.get(), false, -1);
  last->AttachTo(parent.get(), false, -1);
  orphan->AttachTo(doomed.get(), false, -1);
  doomed.Release();
  // The released middle child left the list; its own child is unattached with clear links.
  EXPECT_EQ(ChildOrder(*parent), (std::vector<const CoHierarchy*>{last.get(), first.get()}));
  EXPECT_EQ(first->GetPrev().Get(), last.get());
  EXPECT_TRUE(orphan->GetParent().IsNull());
  EXPECT_TRUE(orphan->GetPrev().IsNull() && orphan->GetNext().IsNull());
  EXPECT_EQ(orphan->GetParentElementIdx(), -1);
}

TEST_F(HierarchyTest, LinksToAReleasedParentNeverResolveToItsReusedSlot) {
  Hier child, sibling;
  auto parent = std::make_unique<Hier>();
  const cbs::CPointer<CoHierarchy> oldParent = parent->handle();
  ASSERT_TRUE(child->AttachTo(oldParent, false, -1));
  ASSERT_TRUE(sibling->AttachTo(oldParent, false, -1));
  const cbs::CPointer<CoHierarchy> kept = child->GetParent();
  // Released as a pool object is when nothing destroys it first: no OnDestroy ran.
  CoHierarchy* oldAddress = parent->get();
  parent.reset();
  // The next allocation of the system takes the freed slot again, under a new generation.
  Hier reuse;
  ASSERT_EQ(reuse.get(), oldAddress);
  EXPECT_NE(reuse.handle(), oldParent);
  EXPECT_EQ(oldParent.Get(), nullptr);
  EXPECT_EQ(kept.Get(), nullptr);
  EXPECT_FALSE(child->IsAttached());
  EXPECT_FALSE(child->IsAttachedTo(reuse.get()));
  EXPECT_TRUE(reuse->GetChild().IsNull());
  // The orphans can be attached again without dragging their old siblings along.
  ASSERT_TRUE(child->AttachTo(reuse.handle(), false, -1));
  EXPECT_EQ(ChildOrder(*reuse), (std::vector<const CoHierarchy*>{child.get()}));
  EXPECT_FALSE(sibling->IsAttached());
}

TEST_F(HierarchyTest, ComponentsOutsideThePoolAreNeverLinked) {
  Hier pooled;
  CoHierarchy loose;
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(loose.AttachTo(pooled.handle(), false, -1));
  }
  // A parent outside the pool has no handle: nothing to attach to.
  EXPECT_FALSE(pooled->AttachTo(&loose, false, -1));
  EXPECT_TRUE(pooled->GetChild().IsNull());
  EXPECT_FALSE(loose.IsAttached());
}

TEST_F(HierarchyTest, LongChainsAnswerAncestryAndRefuseLoops) {
  constexpr int kDepth = 3000;
  std::vector<std::unique_ptr<Hier>> chain;
  chain.reserve(kDepth);
  for (int i = 0; i < kDepth; ++i) {
    chain.push_back(std::make_unique<Hier>());
    if (i > 0) {
      ASSERT_TRUE((*chain[i])->AttachTo(chain[i - 1]->handle(), false, -1));
    }
  }
  EXPECT_TRUE((*chain.front())->IsAncestorOf(chain.back()->handle()));
  EXPECT_FALSE((*chain.back())->IsAncestorOf(chain.front()->handle()));
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE((*chain.front())->AttachTo(chain.back()->handle(), false, -1));
  }
  // Released leaf first, so no release walks a long list.
  while (!chain.empty()) chain.pop_back();
}

// A replicator that counts the state-change notices it gets.
class CountingReplicator : public CoReplicator {
 public:
  void OnReplicatedStateChanged() override { ++m_Changes; }
  int m_Changes = 0;
};

TEST_F(HierarchyTest, ReplicatedHierarchyTellsTheReplicatorItMoved) {
  cbs::CEntity entity;
  CountingReplicator replicator;
  qe::test::PooledHierarchy<CoHierarchyRepl> repl;
  Hier parent;
  ASSERT_TRUE(entity.AddComponent(repl.get(), false));
  repl->SetLocalXform(HierTranslate(1, 0, 0));  // no replicator yet: nobody to tell
  entity.SetReplicator(&replicator);
  repl->SetLocalXform(HierTranslate(2, 0, 0));
  EXPECT_EQ(replicator.m_Changes, 1);
  ASSERT_TRUE(repl->AttachTo(parent.handle(), false, -1));
  parent->SetLocalXform(HierTranslate(0, 5, 0));  // moved through the parent
  EXPECT_EQ(replicator.m_Changes, 3);
  entity.SetReplicator(nullptr);
  entity.RemoveComponent(repl.get(), false);
}

TEST_F(HierarchyTest, ReplicatedActivationClearsStaticAndKeepsTree) {
  cbs::CEntity entity;
  ASSERT_TRUE(entity.AnyEntityFlagSet(cbs::FEntity::STATIC));
  qe::test::PooledHierarchy<CoHierarchyRepl> repl;
  Hier child;
  child->AttachTo(repl.get(), false, -1);
  repl->SetEntity(&entity, false);
  repl->OnActivate();
  EXPECT_FALSE(entity.AnyEntityFlagSet(cbs::FEntity::STATIC));
  repl->SetLocalXform(HierTranslate(0, 0, 7));
  ExpectHierMtxNear(child->GetWorldXform(), HierTranslate(0, 0, 7));
  repl->SetEntity(nullptr, false);
}

TEST_F(HierarchyTest, PoseElementAnswersParentBoneAndTransforms) {
  Hier parent, child, loose;
  child->SetLocalXform(HierTranslate(1, 2, 3) * HierScale(2.f));
  ASSERT_TRUE(child->AttachTo(parent.handle(), false, -1));
  EXPECT_TRUE(child->IsWorldXFormRestoringEnabled());
  EXPECT_NE(child->GetUID(), parent->GetUID());
  EXPECT_EQ(child->AnimGetHierarchyPoseElement(), static_cast<const Anim::IPoseElement*>(child.get()));

  const Anim::IElementDef* def = child->AnimGetElementDef();
  ASSERT_EQ(def, parent->AnimGetElementDef()) << "one definition serves every component";
  EXPECT_STREQ(def->GetName(), ":CoHierarchy");
  EXPECT_EQ(def->GetNameHash(), Anim::ElementDefNameHash(":CoHierarchy"));
  EXPECT_EQ(def->GetNameHash(), 0x3E6F701Bu);
  EXPECT_EQ(def->GetNumBones(), 1u);
  EXPECT_EQ(def->FindBone(0), 0xFFFFFFFFu);
  std::uint32_t reserved = 7;
  def->GetReserved(&reserved);
  EXPECT_EQ(reserved, 0u);

  Anim::CPose pose;
  using Bone = std::pair<const Anim::CPoseElement*, std::uint32_t>;
  const Bone none{nullptr, 0xFFFFFFFFu};
  EXPECT_EQ(child->AnimGetParentBone(0, &pose), none) << "the parent is in no pose";
  ASSERT_TRUE(pose.AddPoseElement(parent.get()));
  EXPECT_EQ(child->AnimGetParentBone(0, &pose), (Bone{parent.get(), 0}));
  EXPECT_EQ(loose->AnimGetParentBone(0, &pose), none) << "unattached";
  // An element index on a parent that is no skeleton names no bone.
  ASSERT_TRUE(child->AttachTo(parent.handle(), false, 3));
  EXPECT_EQ(child->AnimGetParentBone(0, &pose), none);
  pose.RemovePoseElement(parent.get());

  mtx34 recorded;
  EXPECT_TRUE(child->AnimRecordWorldXForm(recorded));
  ExpectHierMtxNear(recorded, child->GetWorldXform());
  child->AnimRestoreWorldXForm(HierTranslate(0, 9, 0));
  ExpectHierMtxNear(child->GetWorldXform(), HierTranslate(0, 9, 0));
  Anim::SInternalTransform reference;
  child->AnimGetReferenceTransform(0, 0, &reference);
  EXPECT_NEAR(reference.m_Translation.y, child->GetLocalXform().get_translation().y, 1e-5f);
}

}  // namespace
