// The entity's notices around its lifecycle: the replicator's initialisation-finished and
// destruction-started passes, the activation signals, and STATIC cleared below attached
// hierarchies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Replication/CoReplicator.h"
#include "tests/simcore/engine/CBS/Core/PooledHierarchy.h"

namespace {

using cbs::CEntity;
namespace EActivityState = cbs::EActivityState;
namespace FEntity = cbs::FEntity;
using LhLog = std::vector<std::string>;

std::string LhNote(const std::string& who, const char* what, const CEntity* entity) {
  return who + ":" + what + "@" + std::to_string(entity != nullptr ? int(entity->GetActivityState()) : -1);
}

// A replicator outside the pool noting its notices with its entity's state.
class LhReplicator final : public CoReplicator {
 public:
  LhReplicator(LhLog& log, const char* name) : m_Log(log), m_Name(name) {}
  void OnInitializationFinished() override { m_Log.push_back(LhNote(m_Name, "finished", GetEntity())); }
  void OnDestructionStarted() override { m_Log.push_back(LhNote(m_Name, "started", GetEntity())); }
  void OnDestroy(cbs::contracts::ApiComponentOnDestroy tag = {}) override {
    m_Log.push_back(LhNote(m_Name, "destroy", GetEntity()));
    CoReplicator::OnDestroy(tag);
  }

 private:
  LhLog& m_Log;
  std::string m_Name;
};

// A plain component outside the pool noting its destruction.
class LhPart final : public cbs::CComponent {
 public:
  explicit LhPart(LhLog& log) : m_Log(log) {}
  cbs::CSystemBase& GetSystem() const override { return CComponentBase::GetSystemInstance(); }
  void OnDestroy(cbs::contracts::ApiComponentOnDestroy tag = {}) override {
    m_Log.push_back(LhNote("part", "destroy", GetEntity()));
    CComponent::OnDestroy(tag);
  }

 private:
  LhLog& m_Log;
};

// Counts the signals of one pipe and notes, at each, whether `m_Watched` had been activated.
class LhSignalCounter final : public cbs::msg::IMessageReceiver {
 public:
  void OnReceive(CRTTIObject*, const cbs::msg::Message& message) override {
    ASSERT_NE(message.GetData(), nullptr);
    EXPECT_EQ(message.GetData()->GetId(), cbs::msg::MessageDataSignal::ID());
    ++m_Count;
    if (m_Watched != nullptr) m_WatchedActivated.push_back((m_Watched->GetComponentFlags() & cbs::FComponent::ACTIVATED) != 0);
  }
  int m_Count = 0;
  const cbs::CComponent* m_Watched = nullptr;
  std::vector<bool> m_WatchedActivated;
};

class EntityLifecycleHooks : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.SetThreadContext(0); }
  void TearDown() override {
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    g_ThreadContextManager.Synchronize();
  }
};

TEST_F(EntityLifecycleHooks, ReplicatorsHearInitialisationDepthFirstInListOrder) {
  for (const bool runPending : {true, false}) {
    SCOPED_TRACE(runPending);
    LhLog log;
    LhReplicator first(log, "first"), inChild(log, "inChild"), last(log, "last");
    CEntity root, child;
    ASSERT_TRUE(root.AddComponent(&first, false));
    ASSERT_TRUE(root.AddComponent(&child, false));
    ASSERT_TRUE(child.AddComponent(&inChild, false));
    ASSERT_TRUE(root.AddComponent(&last, false));
    root.Initialize(runPending);
    // After post-create, before the pending activations: the tree is PostCreated.
    const std::string postCreated = std::to_string(EActivityState::PostCreated);
    EXPECT_EQ(log, (LhLog{"first:finished@" + postCreated, "inChild:finished@" + postCreated,
                          "last:finished@" + postCreated}));
    EXPECT_EQ(root.GetActivityState(), EActivityState::Initialized);
    // Creation phases do not tell them again.
    root.Initialize(runPending);
    EXPECT_EQ(log.size(), 3u);
    root.OnDestroy();
  }
}

TEST_F(EntityLifecycleHooks, EntitiesWithoutReplicatorsTellNobody) {
  LhLog log;
  LhReplicator unlisted(log, "unlisted");
  CEntity root, child;
  ASSERT_TRUE(root.AddComponent(&child, false));
  root.Initialize(true);
  root.OnDestroy();
  EXPECT_TRUE(log.empty());
}

TEST_F(EntityLifecycleHooks, TheReplicatorHearsDestructionFirstAndIsDestroyedLast) {
  LhLog log;
  LhReplicator replicator(log, "rep");
  LhPart part(log);
  CEntity entity;
  ASSERT_TRUE(entity.AddComponent(&replicator, false));
  ASSERT_TRUE(entity.AddComponent(&part, false));
  entity.SetReplicator(&replicator);
  entity.Initialize(true);
  log.clear();
  entity.OnDestroy();
  EXPECT_EQ(log, (LhLog{"rep:started@" + std::to_string(EActivityState::Destroying),
                        "part:destroy@" + std::to_string(EActivityState::Destroying),
                        "rep:destroy@" + std::to_string(EActivityState::Destroyed)}));
  entity.OnDestroy();
  EXPECT_EQ(log.size(), 3u) << "a second destroy tells nobody";
}

TEST_F(EntityLifecycleHooks, ADeadReplicatorHearsNothing) {
  LhLog log;
  LhReplicator replicator(log, "rep");
  CEntity entity;
  ASSERT_TRUE(entity.AddComponent(&replicator, false));
  entity.SetReplicator(&replicator);
  entity.Initialize(true);
  ASSERT_TRUE(entity.RemoveComponent(&replicator, false));  // no longer the entity's
  log.clear();
  entity.OnDestroy();
  EXPECT_TRUE(log.empty());
}

TEST_F(EntityLifecycleHooks, ActivationPipesSignalEachChangeOfTheEntitysActivity) {
  LhLog log;
  LhPart part(log);
  CEntity entity;
  ASSERT_TRUE(entity.AddComponent(&part, false));
  LhSignalCounter activated, deactivated;
  activated.m_Watched = &part;
  const cbs::contracts::ApiModifyMessagePipeReceivers token;
  entity.GetPipeOnActivated().RegisterReceiver(activated, token);
  entity.GetPipeOnDeactivated().RegisterReceiver(deactivated, token);

  entity.Initialize(true);
  EXPECT_EQ(activated.m_Count, 1);
  // The entity's signal goes out before its components' pending activations run.
  EXPECT_EQ(activated.m_WatchedActivated, std::vector<bool>{false});
  EXPECT_EQ(deactivated.m_Count, 0);

  entity.Deactivate();
  entity.Deactivate();
  EXPECT_EQ(deactivated.m_Count, 1) << "no signal for an entity already inactive";
  entity.Activate();
  EXPECT_EQ(activated.m_Count, 2);
  EXPECT_EQ(activated.m_WatchedActivated.back(), false) << "the entity first, then its components";
  entity.OnRelease();
  EXPECT_EQ(deactivated.m_Count, 2);
  EXPECT_EQ(activated.m_Count, 2);
}

// root A (movable) <- B <- C <- D: B, C and D static, C hangs on B's hierarchy, D on C's.
TEST_F(EntityLifecycleHooks, AttachingUnderAMovingEntityClearsStaticDownTheHierarchy) {
  qe::test::PooledHierarchy<> rootA, rootB, rootC, rootD;
  CEntity a, b, c, d;
  struct Link {
    CEntity* entity;
    CoHierarchy* root;
  };
  for (const Link& l : {Link{&a, rootA.get()}, Link{&b, rootB.get()}, Link{&c, rootC.get()}, Link{&d, rootD.get()}}) {
    ASSERT_TRUE(l.entity->AddComponent(l.root, false));
    l.entity->SetRootXform(l.root);
  }
  a.ClearEntityFlags(FEntity::STATIC, false);
  ASSERT_TRUE(c.AttachTo(rootB.get(), false, -1));
  ASSERT_TRUE(d.AttachTo(rootC.get(), false, -1));
  ASSERT_TRUE(c.AnyEntityFlagSet(FEntity::STATIC)) << "under a static parent the child stays static";
  ASSERT_TRUE(d.AnyEntityFlagSet(FEntity::STATIC));

  ASSERT_TRUE(b.AttachTo(rootA.get(), false, -1));
  EXPECT_FALSE(b.AnyEntityFlagSet(FEntity::STATIC));
  EXPECT_FALSE(c.AnyEntityFlagSet(FEntity::STATIC));
  EXPECT_FALSE(d.AnyEntityFlagSet(FEntity::STATIC));

  // Setting STATIC propagates nothing; clearing it in the middle reaches down only.
  b.SetEntityFlags(FEntity::STATIC, true);
  c.SetEntityFlags(FEntity::STATIC, true);
  d.SetEntityFlags(FEntity::STATIC, true);
  c.ClearEntityFlags(FEntity::STATIC, true);
  EXPECT_TRUE(b.AnyEntityFlagSet(FEntity::STATIC));
  EXPECT_FALSE(d.AnyEntityFlagSet(FEntity::STATIC));

  for (CEntity* e : {&d, &c, &b}) e->Detach(false);
  for (const Link& l : {Link{&a, rootA.get()}, Link{&b, rootB.get()}, Link{&c, rootC.get()}, Link{&d, rootD.get()}})
    l.entity->RemoveComponent(l.root, false);
}

TEST_F(EntityLifecycleHooks, ClearingStaticWithoutAHierarchyRootTouchesNoOne) {
  qe::test::PooledHierarchy<> rootB;
  CEntity a, b;
  ASSERT_TRUE(b.AddComponent(rootB.get(), false));
  b.SetRootXform(rootB.get());
  // `a` has no root hierarchy: its clear cannot reach b even though b is its component.
  ASSERT_TRUE(a.AddComponent(&b, false));
  a.ClearEntityFlags(FEntity::STATIC, true);
  EXPECT_TRUE(b.AnyEntityFlagSet(FEntity::STATIC));
  a.RemoveComponent(&b, false);
  b.RemoveComponent(rootB.get(), false);
}

}  // namespace
