// An entity listing only components with default lifecycle handlers runs its creation and
// destruction in one pass over its list. These tests run the same entities once that way and
// once beside a component that overrides a handler with an identical one (which keeps the
// separate walks), and compare every state the walks leave behind; and they check that a
// component overriding one handler among plain neighbours still gets it, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Persistent/CNode.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace plt {

// Every handler at its default.
class Plain : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(plt::Plain)
};

// Behaves exactly like Plain, but its overriding IsCreated makes the entity walk.
class Forwarding : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(plt::Forwarding)
 public:
  bool IsCreated() const override { return CComponent::IsCreated(); }
};

class Counted;

// A system with its own Release: counts the calls, then releases as usual.
class CountedSystem : public cbs::CComponentSystem<Counted, cbs::CSystemWorldData<Counted>> {
 public:
  void Release(cbs::detail::Handle handle) override {
    ++m_Releases;
    CSystemBase::Release(handle);
  }
  int m_Releases = 0;
};

// Default handlers, but released through its system's own Release.
class Counted : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(plt::Counted, CountedSystem)
};

using Log = std::vector<std::string>;
Log* g_Log = nullptr;

// Overrides only OnActivate / OnDeactivate, and logs them with the entity's state.
class Watcher : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(plt::Watcher)
 public:
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override { Note("Activate"); }
  void OnDeactivate(cbs::contracts::ApiComponentOnDeactivate = {}) override { Note("Deactivate"); }
  // While set, the watcher synchronises the flag copies from inside its activation.
  bool m_SyncOnActivate = false;

 private:
  void Note(const char* what) {
    if (g_Log != nullptr) g_Log->push_back(std::string(what) + "@" + std::to_string(GetEntity()->GetActivityState()));
    if (m_SyncOnActivate && std::string(what) == "Activate") g_ThreadContextManager.Synchronize();
  }
};

}  // namespace plt

QE_GEN_IMPLEMENT_COMPONENT(plt::Plain, cbs::CComponent::GetSTTI(), "PltPlain.gen", 1, rtti::gen::kMemComponents, false)
QE_GEN_IMPLEMENT_COMPONENT(plt::Forwarding, cbs::CComponent::GetSTTI(), "PltForwarding.gen", 1,
                           rtti::gen::kMemComponents, false)
QE_GEN_IMPLEMENT_COMPONENT(plt::Watcher, cbs::CComponent::GetSTTI(), "PltWatcher.gen", 1, rtti::gen::kMemComponents,
                           false)
QE_GEN_IMPLEMENT_COMPONENT(plt::Counted, cbs::CComponent::GetSTTI(), "PltCounted.gen", 1, rtti::gen::kMemComponents,
                           false)
void plt::Counted::RegisterSTTI(CRTTI*) {}
void plt::Plain::RegisterSTTI(CRTTI*) {}
void plt::Forwarding::RegisterSTTI(CRTTI*) {}
void plt::Watcher::RegisterSTTI(CRTTI*) {}

namespace {

using cbs::CComponent;
using cbs::CEntity;
namespace EActivityState = cbs::EActivityState;
namespace FComponent = cbs::FComponent;
namespace FEntity = cbs::FEntity;

constexpr cbs::WorldIndex kWorld = 9;

struct ComponentState {
  std::uint32_t m_Flags;
  bool m_LowLevel;
  bool m_PoolActive;
  bool m_Active;
  friend bool operator==(const ComponentState&, const ComponentState&) = default;
};

ComponentState StateOf(const CComponent* c, cbs::detail::Handle handle) {
  return {c->GetComponentFlags(), c->GetLowLevelActive(), cbs::GetComponentsPool().IsActive(handle), c->IsActive()};
}

// What an entity with two plain components (and a dead third entry) looks like after
// creation and after release.
struct Outcome {
  ComponentState m_EntityCreated;
  int m_StateCreated;
  ComponentState m_Created[2];
  std::uint64_t m_EntityFlagsCreated;
  ComponentState m_EntityReleased;
  int m_StateReleased;
  ComponentState m_Released[2];
  unsigned m_EntriesLeft;
};

enum PltSetup {
  kDefault,
  kFirstSelfInactive,
  kEntitySelfInactive,
  kDeadEntry,
  kFirstDeactivatedAfter,
  kNeverInitialized,
  kChildOfInactiveParent,
  kActivationReceivers
};

// Counts the signals the entity sends on one of its activation pipes.
class PltSignalCounter final : public cbs::msg::IMessageReceiver {
 public:
  void OnReceive(CRTTIObject*, const cbs::msg::Message&) override { ++m_Count; }
  int m_Count = 0;
};

Outcome RunLifecycle(PltSetup setup, bool walk, int* signals = nullptr) {
  Outcome out{};
  CEntity* e = CEntity::Create(kWorld);
  PltSignalCounter activated, deactivated;
  if (setup == kActivationReceivers) {
    e->GetPipeOnActivated().RegisterReceiver(activated, cbs::contracts::ApiModifyMessagePipeReceivers{});
    e->GetPipeOnDeactivated().RegisterReceiver(deactivated, cbs::contracts::ApiModifyMessagePipeReceivers{});
  }
  plt::Plain* a = plt::Plain::Create(kWorld);
  plt::Plain* b = plt::Plain::Create(kWorld);
  e->AddComponent(a, false);
  if (setup == kDeadEntry) {
    plt::Plain* dead = plt::Plain::Create(kWorld);
    e->AddComponent(dead, false);
    plt::Plain::GetSystemInstance().Release(dead->GetHandle());
  }
  e->AddComponent(b, false);
  plt::Forwarding* f = walk ? plt::Forwarding::Create(kWorld) : nullptr;
  if (f != nullptr) e->AddComponent(f, false);
  if (setup == kFirstSelfInactive) a->Deactivate();
  if (setup == kEntitySelfInactive) e->Deactivate();
  // A listed child of an uninitialized parent: its own activation waits for the parent's.
  CEntity* parent = setup == kChildOfInactiveParent ? CEntity::Create(kWorld) : nullptr;
  if (parent != nullptr) parent->AddComponent(e, false);
  const cbs::detail::Handle ha = a->GetHandle();
  const cbs::detail::Handle hb = b->GetHandle();
  const cbs::detail::Handle he = e->GetHandle();

  if (setup != kNeverInitialized) e->Initialize(true);
  if (setup == kFirstDeactivatedAfter) a->Deactivate();
  out.m_EntityCreated = StateOf(e, he);
  out.m_StateCreated = e->GetActivityState();
  out.m_Created[0] = StateOf(a, ha);
  out.m_Created[1] = StateOf(b, hb);
  out.m_EntityFlagsCreated = e->GetEntityFlags();

  CEntity::GetSystemInstance().Release(he);
  // Released objects keep their memory until the frame's release point.
  out.m_EntityReleased = StateOf(e, he);
  out.m_StateReleased = e->GetActivityState();
  out.m_Released[0] = StateOf(a, ha);
  out.m_Released[1] = StateOf(b, hb);
  out.m_EntriesLeft = e->GetComponentCount();
  if (parent != nullptr) CEntity::GetSystemInstance().Release(parent->GetHandle());
  if (signals != nullptr) {
    signals[0] = activated.m_Count;
    signals[1] = deactivated.m_Count;
  }
  // The pipes free their receiver entries with the entity, before the counters go.
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  return out;
}

class EntityPlainLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.SetThreadContext(0); }
  void TearDown() override {
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    g_ThreadContextManager.Synchronize();
  }
};

TEST_F(EntityPlainLifecycle, OnePassLeavesWhatTheWalksLeave) {
  struct Case {
    const char* name;
    PltSetup setup;
  };
  constexpr Case kCases[] = {{"default", kDefault},
                             {"first_self_inactive", kFirstSelfInactive},
                             {"entity_self_inactive", kEntitySelfInactive},
                             {"dead_entry", kDeadEntry},
                             {"first_deactivated_after", kFirstDeactivatedAfter},
                             {"never_initialized", kNeverInitialized},
                             {"child_of_inactive_parent", kChildOfInactiveParent},
                             {"activation_receivers", kActivationReceivers}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Outcome fast = RunLifecycle(c.setup, false);
    const Outcome walked = RunLifecycle(c.setup, true);
    EXPECT_EQ(fast.m_EntityCreated, walked.m_EntityCreated);
    EXPECT_EQ(fast.m_StateCreated, walked.m_StateCreated);
    EXPECT_EQ(fast.m_EntityFlagsCreated, walked.m_EntityFlagsCreated);
    EXPECT_EQ(fast.m_EntityReleased, walked.m_EntityReleased);
    EXPECT_EQ(fast.m_StateReleased, walked.m_StateReleased);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(fast.m_Created[i], walked.m_Created[i]);
      EXPECT_EQ(fast.m_Released[i], walked.m_Released[i]);
    }
    // The dead entry stays listed in both; the forwarding component left the walked list.
    EXPECT_EQ(fast.m_EntriesLeft, walked.m_EntriesLeft);
  }
}

// Receivers of the entity's activation signals must see it activated before its components and
// deactivated once: with them the entity takes the separate walks, and both roads signal alike.
TEST_F(EntityPlainLifecycle, ActivationSignalsGoOutOnceEachOnBothRoads) {
  for (const bool walk : {false, true}) {
    SCOPED_TRACE(walk);
    int signals[2] = {-1, -1};
    RunLifecycle(kActivationReceivers, walk, signals);
    EXPECT_EQ(signals[0], 1);
    EXPECT_EQ(signals[1], 1);
  }
}

TEST_F(EntityPlainLifecycle, PlainComponentsEndActiveAndEndReleased) {
  const Outcome o = RunLifecycle(kDefault, false);
  EXPECT_EQ(o.m_StateCreated, EActivityState::Initialized);
  for (const ComponentState& s : o.m_Created) {
    EXPECT_TRUE(s.m_Active);
    EXPECT_TRUE(s.m_LowLevel);
    EXPECT_TRUE(s.m_PoolActive);
    EXPECT_TRUE(s.m_Flags & FComponent::ACTIVATED);
  }
  EXPECT_EQ(o.m_EntityFlagsCreated & FEntity::USE_DEFERRED_CALL, 0u);
  EXPECT_EQ(o.m_StateReleased, EActivityState::Destroyed);
  for (const ComponentState& s : o.m_Released) {
    EXPECT_FALSE(s.m_LowLevel);
    EXPECT_FALSE(s.m_PoolActive);
    EXPECT_EQ(s.m_Flags & (FComponent::IS_ALIVE | FComponent::ACTIVATED | FComponent::SELF_ACTIVE), 0u);
  }
  EXPECT_EQ(o.m_EntriesLeft, 0u);
}

TEST_F(EntityPlainLifecycle, AComponentOverridingOneHandlerGetsItInOrderAmongPlainOnes) {
  plt::Log log;
  plt::g_Log = &log;
  CEntity* e = CEntity::Create(kWorld);
  e->AddComponent(plt::Plain::Create(kWorld), false);
  plt::Watcher* w = plt::Watcher::Create(kWorld);
  e->AddComponent(w, false);
  e->AddComponent(plt::Plain::Create(kWorld), false);
  e->Initialize(true);
  EXPECT_TRUE(w->IsActive());
  CEntity::GetSystemInstance().Release(e->GetHandle());
  plt::g_Log = nullptr;
  // Activated once the entity is post-created, deactivated before the destroy walk.
  EXPECT_EQ(log, (plt::Log{"Activate@" + std::to_string(EActivityState::PostCreated),
                           "Deactivate@" + std::to_string(EActivityState::Initialized)}));
}

// Pending handlers run from a thread in a render context: the deferred-call flag is still
// cleared afterwards, so a call queued later on the logic side runs at once.
TEST_F(EntityPlainLifecycle, DeferredCallFlagIsClearedWhateverTheCallersContext) {
  CEntity* e = CEntity::Create(kWorld);
  e->AddComponent(plt::Plain::Create(kWorld), false);
  e->Initialize(false);
  g_ThreadContextManager.SetThreadContext(2);
  e->CallActivationHandlers();
  g_ThreadContextManager.SetThreadContext(0);
  EXPECT_EQ(e->GetEntityFlags() & FEntity::USE_DEFERRED_CALL, 0u);
  int ran = 0;
  e->EnsureCallWhenInitialized([&ran] { ++ran; });
  EXPECT_EQ(ran, 1);
  CEntity::GetSystemInstance().Release(e->GetHandle());
}

// An entity with a guid may have stored records: the storage step still runs (it binds the
// node found under the guid) and the components still end active; its destruction unbinds
// the entity's node, with or without the one-pass road.
TEST_F(EntityPlainLifecycle, StorageStepsRunAndDestructionUnbindsTheNode) {
  cbs::ps::CStorage& storage = cbs::ps::CStorage::GetInstance();
  ASSERT_TRUE(storage.IsEnabled());
  for (const bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "walked" : "one_pass");
    constexpr std::uint64_t kGuid = 0x5106A6E000000001ull;
    cbs::ps::CNode& node = storage.AddNode(kGuid);
    CEntity* e = CEntity::Create(kWorld);
    plt::Plain* plain = plt::Plain::Create(kWorld);
    e->AddComponent(plain, false);
    if (walk) e->AddComponent(plt::Forwarding::Create(kWorld), false);
    e->SetGuid(kGuid);
    e->Initialize(true);
    EXPECT_EQ(node.GetEntity(), e);
    EXPECT_TRUE(plain->IsActive());
    EXPECT_EQ(e->GetActivityState(), EActivityState::Initialized);
    e->SetStorageNode(&node);
    CEntity::GetSystemInstance().Release(e->GetHandle());
    EXPECT_EQ(node.GetEntity(), nullptr);
    storage.ClearNodes();
  }
}

// Plain components are released by the entity itself only when their system keeps the
// default Release; a system's own Release still runs, in list order with the others.
TEST_F(EntityPlainLifecycle, ASystemsOwnReleaseStillRuns) {
  EXPECT_TRUE(plt::Plain::GetSystemInstance().HasDefaultRelease());
  EXPECT_FALSE(plt::Counted::GetSystemInstance().HasDefaultRelease());
  EXPECT_FALSE(CEntity::GetSystemInstance().HasDefaultRelease());
  const std::size_t pendingBefore = cbs::GetComponentsPool().GetPendingReleaseCount();
  const int releasesBefore = plt::Counted::GetSystemInstance().m_Releases;
  CEntity* e = CEntity::Create(kWorld);
  plt::Plain* first = plt::Plain::Create(kWorld);
  plt::Counted* counted = plt::Counted::Create(kWorld);
  plt::Plain* last = plt::Plain::Create(kWorld);
  const cbs::detail::Handle handles[] = {first->GetHandle(), counted->GetHandle(), last->GetHandle(), e->GetHandle()};
  e->AddComponent(first, false);
  e->AddComponent(counted, false);
  e->AddComponent(last, false);
  e->Initialize(true);
  CEntity::GetSystemInstance().Release(e->GetHandle());
  EXPECT_EQ(plt::Counted::GetSystemInstance().m_Releases, releasesBefore + 1);
  EXPECT_FALSE(counted->IsAlive());
  EXPECT_EQ(cbs::GetComponentsPool().GetPendingReleaseCount(), pendingBefore + 4);
  for (const cbs::detail::Handle h : handles) EXPECT_EQ(cbs::GetComponentsPool().GetComponentImpl(h), nullptr);
}

// Creating entities queues no flag node for the frame's copy, yet a copy made while the
// pending handlers run is undone by the next one.
TEST_F(EntityPlainLifecycle, CreationQueuesNoFlagNodeAndAMidwayCopyIsUndone) {
  g_ThreadContextManager.Synchronize();
  const std::size_t before = g_ThreadContextManager.GetQueuedCount();
  CEntity* plain = CEntity::Create(kWorld);
  plain->AddComponent(plt::Plain::Create(kWorld), false);
  plain->Initialize(true);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), before);

  CEntity* e = CEntity::Create(kWorld);
  plt::Watcher* w = plt::Watcher::Create(kWorld);
  w->m_SyncOnActivate = true;
  e->AddComponent(w, false);
  // Queued by a real change, so the synchronisation inside the activation copies the flags.
  e->SetEntityFlags(FEntity::LOGIC, false);
  e->Initialize(true);
  g_ThreadContextManager.Synchronize();
  g_ThreadContextManager.SetThreadContext(2);
  const std::uint64_t render = e->GetEntityFlags();
  g_ThreadContextManager.SetThreadContext(0);
  EXPECT_EQ(render & FEntity::USE_DEFERRED_CALL, 0u);
  EXPECT_NE(render & FEntity::LOGIC, 0u);
  CEntity::GetSystemInstance().Release(plain->GetHandle());
  CEntity::GetSystemInstance().Release(e->GetHandle());
}

}  // namespace
