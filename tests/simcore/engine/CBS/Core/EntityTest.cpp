#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"

namespace {

using cbs::CComponent;
using cbs::CEntity;
namespace EActivityState = cbs::EActivityState;
namespace FComponent = cbs::FComponent;
namespace FEntity = cbs::FEntity;

class EntityTestSystem final : public cbs::CSystemBase {
 public:
  EntityTestSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

EntityTestSystem& GetEntityTestSystem() {
  static EntityTestSystem* s_System = new EntityTestSystem();
  return *s_System;
}

using EntityEventLog = std::vector<std::string>;

// Logs every hook it receives as "<name>:<hook>"; optional actions run inside hooks.
class EntityLoggingComponent : public CComponent {
 public:
  EntityLoggingComponent(std::string name, EntityEventLog& log) : m_Name(std::move(name)), m_Log(log) {}
  cbs::CSystemBase& GetSystem() const override { return GetEntityTestSystem(); }

  void OnPreCreate(cbs::contracts::ApiComponentOnPreCreate tag = {}) override {
    CComponent::OnPreCreate(tag);
    Log("PreCreate");
  }
  void OnCreate(cbs::contracts::ApiComponentOnCreate = {}) override {
    Log("Create");
    if (m_OnCreate) m_OnCreate();
  }
  void OnPostCreate(cbs::contracts::ApiComponentOnPostCreate tag = {}) override {
    CComponent::OnPostCreate(tag);
    Log("PostCreate");
  }
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override {
    Log("Activate");
    if (m_OnActivate) m_OnActivate();
  }
  void OnDeactivate(cbs::contracts::ApiComponentOnDeactivate = {}) override { Log("Deactivate"); }
  void OnDestroy(cbs::contracts::ApiComponentOnDestroy tag = {}) override {
    Log("Destroy");
    if (m_OnDestroy) m_OnDestroy();
    CComponent::OnDestroy(tag);
  }
  void OnEntityFlagsChanged(const FEntity::TYPE& old, const FEntity::TYPE& now) override {
    m_FlagChanges.emplace_back(old, now);
  }
  void OnSimulationStop() override { Log("SimStop"); }

  std::function<void()> m_OnCreate;
  std::function<void()> m_OnActivate;
  std::function<void()> m_OnDestroy;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> m_FlagChanges;
  const CEntity* m_SeenEntityAtDestroy = nullptr;

 private:
  void Log(const char* hook) { m_Log.push_back(m_Name + ":" + hook); }
  std::string m_Name;
  EntityEventLog& m_Log;
};

int EntityLogCount(const EntityEventLog& log, const std::string& entry) {
  int n = 0;
  for (const std::string& e : log) n += e == entry ? 1 : 0;
  return n;
}

TEST(Entity, InitializeRunsPhasesInOrderAndActivatesOnce) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log), b("b", log);
  entity.AddComponent(&a);
  entity.AddComponent(&b);

  entity.Initialize(true);

  EXPECT_EQ(entity.GetActivityState(), EActivityState::Initialized);
  const EntityEventLog expected = {"a:PreCreate",  "b:PreCreate", "a:Create",   "b:Create",
                                   "a:PostCreate", "b:PostCreate", "a:Activate", "b:Activate"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(entity.IsActive());
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(a.GetComponentFlags() & FComponent::ACTIVATED);
  EXPECT_TRUE(a.GetLowLevelActive());
}

TEST(Entity, PhaseOutOfOrderDoesNothing) {
  CEntity entity;
  entity.OnPreCreate();
  entity.OnCreate();
  EXPECT_EQ(entity.GetActivityState(), EActivityState::PreCreated);
  entity.OnPreCreate();
  EXPECT_EQ(entity.GetActivityState(), EActivityState::PreCreated);
}

TEST(Entity, RootEntityActivationStaysPendingUntilHandlersRun) {
  CEntity entity;
  entity.OnPreCreate();
  EXPECT_TRUE(entity.GetComponentFlags() & FComponent::SELF_ACTIVE);
  EXPECT_TRUE(entity.GetComponentFlags() & FComponent::PARENT_ENTITY_ACTIVE);
  EXPECT_TRUE(entity.GetComponentFlags() & FComponent::PENDING_ACTIVATE);
  EXPECT_FALSE(entity.IsActive());
}

TEST(Entity, InitializeWithoutPendingLeavesActivationForLater) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log);
  entity.AddComponent(&a);

  entity.Initialize(false);
  EXPECT_EQ(entity.GetActivityState(), EActivityState::Initialized);
  EXPECT_EQ(EntityLogCount(log, "a:Activate"), 0);
  EXPECT_TRUE(a.GetComponentFlags() & FComponent::PENDING_ACTIVATE);

  entity.CallActivationHandlers();
  EXPECT_EQ(EntityLogCount(log, "a:Activate"), 1);
  EXPECT_EQ(entity.GetActivityState(), EActivityState::Initialized);
  EXPECT_FALSE(entity.AnyEntityFlagSet(FEntity::USE_DEFERRED_CALL));
}

TEST(Entity, DeferredCallsRunAfterAllActivationsInQueueOrder) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log), b("b", log);
  entity.AddComponent(&a);
  entity.AddComponent(&b);
  entity.Initialize(false);
  log.clear();
  // a's activation queues two calls; they must wait for b's activation.
  a.m_OnActivate = [&] {
    entity.EnsureCallWhenInitialized([&] { log.push_back("call1"); });
    entity.EnsureCallWhenInitialized([&] { log.push_back("call2"); });
  };
  entity.CallActivationHandlers();
  const EntityEventLog expected = {"a:Activate", "b:Activate", "call1", "call2"};
  EXPECT_EQ(log, expected);

  entity.EnsureCallWhenInitialized([&] { log.push_back("now"); });
  EXPECT_EQ(log.back(), "now");
}

TEST(Entity, AutomaticWrapperDoesNotActivateItself) {
  CEntity entity;
  entity.SetEntityFlags(FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT, false);
  entity.Initialize(true);
  EXPECT_FALSE(entity.GetSelfActive());
  EXPECT_FALSE(entity.IsActive());
}

TEST(Entity, ComponentAppendedDuringCreateGetsCreateInSameWalk) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log), late("late", log), after("after", log);
  a.m_OnCreate = [&] { entity.AddComponent(&late); };
  entity.AddComponent(&a);
  entity.Initialize(true);
  EXPECT_EQ(EntityLogCount(log, "late:Create"), 1);

  entity.AddComponent(&after);
  entity.OnCreate();
  EXPECT_EQ(EntityLogCount(log, "after:Create"), 0);
}

TEST(Entity, DestroyVisitsEachComponentOnceWhenComponentsRemoveThemselves) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log), b("b", log), c("c", log), d("d", log);
  for (EntityLoggingComponent* x : {&a, &b, &c, &d}) entity.AddComponent(x);
  // a and c leave the list while being destroyed; the list shrinks under the walk.
  a.m_OnDestroy = [&] { entity.RemoveComponent(&a); };
  c.m_OnDestroy = [&] { entity.RemoveComponent(&c); };
  entity.Initialize(true);
  log.clear();

  entity.OnDestroy();

  for (const char* name : {"a", "b", "c", "d"})
    EXPECT_EQ(EntityLogCount(log, std::string(name) + ":Destroy"), 1) << name;
  EXPECT_EQ(entity.GetActivityState(), EActivityState::Destroyed);
  EXPECT_TRUE((entity.GetComponentCount() == 0u));
  EXPECT_FALSE(b.IsAlive());
}

TEST(Entity, DestroyComponentThatRemovesSiblingDoesNotTouchIt) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log), b("b", log), c("c", log);
  for (EntityLoggingComponent* x : {&a, &b, &c}) entity.AddComponent(x);
  a.m_OnDestroy = [&] { entity.RemoveComponent(&c); };
  entity.OnDestroy();
  EXPECT_EQ(EntityLogCount(log, "b:Destroy"), 1);
  EXPECT_EQ(EntityLogCount(log, "c:Destroy"), 0);
}

TEST(Entity, TwoPassDestroyTakesOnlyFirstDestroyFirstComponentEarly) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log), b("b", log), c("c", log);
  for (EntityLoggingComponent* x : {&a, &b, &c}) entity.AddComponent(x);
  b.SetComponentFlags(FComponent::DESTROY_FIRST);
  c.SetComponentFlags(FComponent::DESTROY_FIRST);
  entity.SetEntityFlags(FEntity::TWO_ONDESTROY_PASSES, false);

  entity.OnDestroy();

  const EntityEventLog expected = {"b:Destroy", "a:Destroy", "c:Destroy"};
  EXPECT_EQ(log, expected);
}

TEST(Entity, ReplicatorIsDestroyedLastAfterStateIsDestroyed) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent repl("repl", log), a("a", log);
  entity.AddComponent(&repl);
  entity.AddComponent(&a);
  entity.SetReplicator(&repl);
  EActivityState::TYPE stateAtReplicator = EActivityState::Initial;
  repl.m_OnDestroy = [&] { stateAtReplicator = entity.GetActivityState(); };

  entity.OnDestroy();

  const EntityEventLog expected = {"a:Destroy", "repl:Destroy"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(stateAtReplicator, EActivityState::Destroyed);
}

TEST(Entity, DestroyTwiceReturnsAtOnce) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log);
  entity.AddComponent(&a);
  entity.OnDestroy();
  entity.OnDestroy();
  EXPECT_EQ(EntityLogCount(log, "a:Destroy"), 1);
}

TEST(Entity, ChildEntitySubtreeIsDestroyedDepthFirst) {
  EntityEventLog log;
  CEntity parent, child;
  EntityLoggingComponent a("a", log), inner("inner", log), z("z", log);
  parent.AddComponent(&a);
  parent.AddComponent(&child);
  parent.AddComponent(&z);
  child.AddComponent(&inner);
  parent.Initialize(true);
  EXPECT_EQ(child.GetActivityState(), EActivityState::Initialized);
  log.clear();

  parent.OnDestroy();

  // The parent's own deactivation reaches every component before any is destroyed.
  const EntityEventLog expected = {"a:Deactivate", "inner:Deactivate", "z:Deactivate",
                                   "a:Destroy",    "inner:Destroy",    "z:Destroy"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(child.GetActivityState(), EActivityState::Destroyed);
  EXPECT_FALSE(child.IsAlive());
}

TEST(Entity, PendingHandlersNeverReviveDestroyedEntity) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log);
  entity.AddComponent(&a);
  entity.OnPreCreate();  // activation pending
  entity.OnDestroy();
  log.clear();

  entity.CallPendingActivationHandlers(true);

  EXPECT_EQ(entity.GetActivityState(), EActivityState::Destroyed);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(entity.AnyEntityFlagSet(FEntity::USE_DEFERRED_CALL));
}

TEST(Entity, PendingHandlersMoveOnlyFromPostCreated) {
  CEntity early;
  early.OnPreCreate();
  early.CallActivationHandlers();
  EXPECT_EQ(early.GetActivityState(), EActivityState::PreCreated);

  CEntity ready;
  ready.OnPreCreate();
  ready.OnResolveHierarchy();
  ready.ApplyPersistentStorageRecords();
  ready.OnCreate();
  ready.OnPostCreate();
  ready.CallActivationHandlers();
  EXPECT_EQ(ready.GetActivityState(), EActivityState::Initialized);
}

TEST(Entity, FlagChangesNotifyOnlyWhenSomethingChanged) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log);
  entity.AddComponent(&a);

  entity.SetEntityFlags(FEntity::VISIBLE, true);  // already set at construction
  entity.ClearEntityFlags(FEntity::LOGIC, true);  // already clear
  EXPECT_TRUE(a.m_FlagChanges.empty());

  entity.ClearEntityFlags(FEntity::VISIBLE, true);
  ASSERT_EQ(a.m_FlagChanges.size(), 1u);
  EXPECT_EQ(a.m_FlagChanges[0].first, FEntity::VISIBLE | FEntity::STATIC);
  EXPECT_EQ(a.m_FlagChanges[0].second, std::uint64_t(FEntity::STATIC));
  EXPECT_FALSE(entity.IsVisible());

  entity.SetEntityFlags(FEntity::LOGIC, false);
  EXPECT_EQ(a.m_FlagChanges.size(), 1u);
  EXPECT_TRUE(entity.AreEntityFlagsSetTo(FEntity::LOGIC | FEntity::VISIBLE, FEntity::LOGIC));
}

// Runs the scope as a render thread.
class EntityRenderContextScope {
 public:
  EntityRenderContextScope() : m_Saved(g_ThreadContextManager.GetThreadContext()) {
    g_ThreadContextManager.SetThreadContext(2);
  }
  ~EntityRenderContextScope() { g_ThreadContextManager.SetThreadContext(m_Saved); }

 private:
  std::uint32_t m_Saved;
};

TEST(Entity, RenderCopyOfFlagsCatchesUpAtSynchronisation) {
  g_ThreadContextManager.Synchronize();
  CEntity entity;
  entity.SetEntityFlags(FEntity::LOGIC, false);
  EXPECT_TRUE(entity.AnyEntityFlagSet(FEntity::LOGIC));
  {
    EntityRenderContextScope render;
    EXPECT_FALSE(entity.AnyEntityFlagSet(FEntity::LOGIC));
  }
  g_ThreadContextManager.Synchronize();
  {
    EntityRenderContextScope render;
    EXPECT_TRUE(entity.AnyEntityFlagSet(FEntity::LOGIC));
  }
}

TEST(Entity, InitializeReadsLogicFlagsEvenFromRenderContext) {
  g_ThreadContextManager.Synchronize();
  CEntity entity;
  entity.SetEntityFlags(FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT, false);  // not yet in the render copy
  {
    EntityRenderContextScope render;
    entity.Initialize(true);
    EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 2u);
  }
  EXPECT_FALSE(entity.GetSelfActive());
  g_ThreadContextManager.Synchronize();
}

int g_EntityTestCalls = 0;
void EntityTestCountCall(cbs::CComponentBase*) { ++g_EntityTestCalls; }

TEST(Entity, ReleasedComponentIsNoLongerCalled) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log);
  a.SetWorld(0);
  entity.AddComponent(&a);
  entity.Initialize(true);
  cbs::CSystemCallManager& calls = a.GetSystem().GetSystemCallManager();
  calls.AddCall(&a, &EntityTestCountCall, cbs::Call::OnSync);
  a.CallRegistered();
  g_EntityTestCalls = 0;
  calls.InvokeSingleCalls(0, cbs::Call::OnSync, true);
  EXPECT_EQ(g_EntityTestCalls, 1);

  entity.OnDestroy();
  calls.InvokeSingleCalls(0, cbs::Call::OnSync, true);
  EXPECT_EQ(g_EntityTestCalls, 1);
}

class ActorLikeEntity : public CEntity {};

TEST(Entity, StopSimulationLeavesPlainChildEntitiesRunning) {
  EntityEventLog log;
  CEntity parent, plainChild;
  ActorLikeEntity derivedChild;
  EntityLoggingComponent a("a", log);
  parent.AddComponent(&plainChild);
  parent.AddComponent(&derivedChild);
  parent.AddComponent(&a);

  parent.StartSimulation();
  EXPECT_TRUE(plainChild.IsSimulating());
  EXPECT_TRUE(derivedChild.IsSimulating());

  parent.StopSimulation();
  EXPECT_FALSE(parent.IsSimulating());
  EXPECT_TRUE(plainChild.IsSimulating());
  EXPECT_FALSE(derivedChild.IsSimulating());
  EXPECT_EQ(EntityLogCount(log, "a:SimStop"), 1);
}

TEST(Entity, AddComponentRefusesNullSelfDuplicatesAndCycles) {
  EntityEventLog log;
  CEntity entity;
  EntityLoggingComponent a("a", log);
  EXPECT_FALSE(entity.AddComponent(nullptr));
  EXPECT_FALSE(entity.AddComponent(&entity));
  EXPECT_TRUE(entity.AddComponent(&a));
  EXPECT_FALSE(entity.AddComponent(&a));
  EXPECT_EQ(entity.GetComponentCount(), 1u);
  EXPECT_EQ(a.GetEntity(), &entity);

  CEntity child, grandChild;
  ASSERT_TRUE(entity.AddComponent(&child));
  ASSERT_TRUE(child.AddComponent(&grandChild));
  EXPECT_FALSE(grandChild.AddComponent(&entity));
  EXPECT_FALSE(child.AddComponent(&entity));
  entity.Initialize(true);  // terminates: no cycle was made
  EXPECT_EQ(grandChild.GetActivityState(), cbs::EActivityState::Initialized);
}

}  // namespace
