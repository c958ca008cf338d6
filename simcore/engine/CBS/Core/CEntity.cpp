#include "simcore/engine/CBS/Core/CEntity.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <typeinfo>

#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/Detail/LifecycleInline.h"
#include "simcore/engine/CBS/Persistent/CNode.h"
#include "simcore/engine/CBS/Persistent/IStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Replication/CoReplicator.h"
#include "simcore/engine/Game/IGame.h"

namespace cbs {

namespace {
// The vtable address of an object of exactly this class, noted by the first entity
// constructed (during its constructor the object's vtable is this class's).
std::atomic<std::uint64_t> g_ExactEntityVtable{0};
}  // namespace

CEntity::CEntity() {
  // Read here, where the vtable is this class's whatever class is being constructed.
  if (g_ExactEntityVtable.load(std::memory_order_relaxed) == 0) {
    std::uint64_t vptr;
    std::memcpy(&vptr, static_cast<const void*>(this), sizeof(vptr));
    g_ExactEntityVtable.store(vptr, std::memory_order_relaxed);
  }
}

CEntity::~CEntity() {
  ICall* pending = m_DeferredCalls.load(std::memory_order_acquire);
  if (pending != nullptr) pending = m_DeferredCalls.exchange(nullptr);
  for (ICall* call = pending; call != nullptr;) {
    ICall* next = call->m_Next;
    delete call;
    call = next;
  }
  for (EntityInterface* iface = m_Interfaces; iface != nullptr;) {
    EntityInterface* next = iface->GetNextEntityInterfaceChain({});
    delete iface;
    iface = next;
  }
  m_Interfaces = nullptr;
  DestroyMessagePipeSet();
  // An entity freed without OnDestroy must not stay reachable through its guid.
  if (m_Guid != kNoGuid) CEntityMgr::UnregisterGuid(m_Guid, this);
}

CEntity::ListEntry::ListEntry(const CComponentBase* object)
    : m_Handle(object != nullptr ? object->GetHandle() : detail::kNullHandle),
      m_Object(const_cast<CComponentBase*>(object)) {}

// --- Section: Walk needs
// Most components leave the hierarchy and create hooks and the flags notice at their empty
// defaults, and few entities list child entities; those walks then resolve every handle only
// to call nothing. Each listed object is asked once, when listed, which walks it takes part
// in: a handler counts as overridden when the object's final overrider differs from the one
// a plain CComponent has (g++ resolves a bound member-function pointer to the address the
// call would take). An address that merely differs (another library's copy of the default)
// only keeps a walk running, so the answer errs on the side of walking.
// A component that overrides none of the lifecycle handlers (phases, activation, pending
// handlers, destruction, release, flags notice) is "plain": its handlers only change its own
// flags and active bit, so nobody can tell in which order plain components of one entity
// get them, and an entity listing only plain components runs its creation and destruction
// in one pass over the list (RunsPlainLifecycle).

namespace {

constexpr std::uint8_t kNeedsResolveHierarchy = 1;
constexpr std::uint8_t kNeedsCreate = 2;
constexpr std::uint8_t kNeedsFlagsNotice = 4;
constexpr std::uint8_t kNeedsChildEntity = 8;
constexpr std::uint8_t kNeedsOwnLifecycle = 16;
constexpr std::uint8_t kNeedsReplicatorPass = 32;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
template <class C, class R, class... A>
const void* EntityWalkHandlerAddress(C* object, R (C::*method)(A...)) {
  using Fn = R (*)(C*, A...);
  return reinterpret_cast<const void*>((Fn)(object->*method));
}
template <class C, class R, class... A>
const void* EntityWalkHandlerAddress(const C* object, R (C::*method)(A...) const) {
  using Fn = R (*)(const C*, A...);
  return reinterpret_cast<const void*>((Fn)(object->*method));
}
#pragma GCC diagnostic pop

// A component with every default handler; never listed, pooled or called.
class EntityWalkProbe final : public CComponent {
 public:
  CSystemBase& GetSystem() const override { return CComponentBase::GetSystemInstance(); }
};

// The handlers whose overriding makes a component take part in a walk or not be plain.
struct EntityWalkHandlers {
  static constexpr int kCount = 13;
  const void* m_Address[kCount];

  static EntityWalkHandlers Of(CComponent* c) {
    const CComponent* cc = c;
    return EntityWalkHandlers{{
        EntityWalkHandlerAddress<CComponentBase>(c, &CComponentBase::OnResolveHierarchy),
        EntityWalkHandlerAddress<CComponentBase>(c, &CComponentBase::OnCreate),
        EntityWalkHandlerAddress<CComponent>(c, &CComponent::OnEntityFlagsChanged),
        EntityWalkHandlerAddress<CComponentBase>(c, &CComponentBase::OnPreCreate),
        EntityWalkHandlerAddress<CComponentBase>(c, &CComponentBase::OnPostCreate),
        EntityWalkHandlerAddress<CComponentBase>(c, &CComponentBase::OnDestroy),
        EntityWalkHandlerAddress<CComponentBase>(c, &CComponentBase::OnRelease),
        EntityWalkHandlerAddress<CComponent>(c, &CComponent::OnActivate),
        EntityWalkHandlerAddress<CComponent>(c, &CComponent::OnDeactivate),
        EntityWalkHandlerAddress<CComponent>(c, &CComponent::ApplyActivate),
        EntityWalkHandlerAddress<CComponent>(c, &CComponent::ApplyDeactivate),
        EntityWalkHandlerAddress<CComponent>(c, &CComponent::CallPendingActivationHandlers),
        EntityWalkHandlerAddress<CComponent>(cc, &CComponent::IsCreated),
    }};
  }
};

const EntityWalkHandlers& GetEntityWalkDefaults() {
  static const EntityWalkHandlers s_Defaults = [] {
    static EntityWalkProbe s_Probe;
    return EntityWalkHandlers::Of(&s_Probe);
  }();
  return s_Defaults;
}

// The walk needs of a component class, worked out from scratch.
std::uint8_t ComputeComponentWalkNeeds(CComponent* component) {
  const EntityWalkHandlers& defaults = GetEntityWalkDefaults();
  const EntityWalkHandlers own = EntityWalkHandlers::Of(component);
  std::uint8_t needs = 0;
  if (own.m_Address[0] != defaults.m_Address[0]) needs |= kNeedsResolveHierarchy;
  if (own.m_Address[1] != defaults.m_Address[1]) needs |= kNeedsCreate;
  if (own.m_Address[2] != defaults.m_Address[2]) needs |= kNeedsFlagsNotice;
  if (component->CastToEntity() != nullptr) needs |= kNeedsChildEntity;
  if (Replication::Support::Detail::IsCoReplicator(component)) needs |= kNeedsReplicatorPass;
  if (needs != 0) needs |= kNeedsOwnLifecycle;
  for (int i = 3; i < EntityWalkHandlers::kCount; ++i)
    if (own.m_Address[i] != defaults.m_Address[i]) needs |= kNeedsOwnLifecycle;
  return needs;
}

// The answer depends only on the object's class, so it is kept per vtable address: one word
// per entry holding the address shifted up by 8 and the needs below, so that a reader never
// pairs one class's address with another's needs. A miss or a collision only recomputes.
constexpr std::size_t kWalkNeedsCacheSize = 256;
std::atomic<std::uint64_t> g_WalkNeedsCache[kWalkNeedsCacheSize];

std::uint8_t ComponentWalkNeeds(CComponent* component) {
  std::uint64_t vptr;
  std::memcpy(&vptr, static_cast<const void*>(component), sizeof(vptr));
  if ((vptr >> 56) != 0) return ComputeComponentWalkNeeds(component);
  std::atomic<std::uint64_t>& entry = g_WalkNeedsCache[((vptr >> 3) * 0x9E3779B97F4A7C15ull) >> 56];
  const std::uint64_t word = entry.load(std::memory_order_relaxed);
  if ((word >> 8) == vptr) return static_cast<std::uint8_t>(word);
  const std::uint8_t needs = ComputeComponentWalkNeeds(component);
  entry.store((vptr << 8) | needs, std::memory_order_relaxed);
  return needs;
}

}  // namespace

void CEntity::NoteListed(CComponentBase* object, bool inComponentList) {
  // Only the component list (CComponents all) gets the flags notice and the storage-record walk.
  if (inComponentList) {
    m_ListedNeeds |= ComponentWalkNeeds(static_cast<CComponent*>(object));
    return;
  }
  const EntityWalkHandlers& defaults = GetEntityWalkDefaults();
  std::uint8_t needs = kNeedsOwnLifecycle;
  if (EntityWalkHandlerAddress<CComponentBase>(object, &CComponentBase::OnResolveHierarchy) != defaults.m_Address[0])
    needs |= kNeedsResolveHierarchy;
  if (EntityWalkHandlerAddress<CComponentBase>(object, &CComponentBase::OnCreate) != defaults.m_Address[1])
    needs |= kNeedsCreate;
  m_ListedNeeds |= needs;
}

bool CEntity::RunsPlainLifecycle() const {
  if ((m_ListedNeeds & kNeedsOwnLifecycle) != 0 || m_Elements) return false;
  std::uint64_t vptr;
  std::memcpy(&vptr, static_cast<const void*>(this), sizeof(vptr));
  return vptr == g_ExactEntityVtable.load(std::memory_order_relaxed);
}

CComponent* CEntity::GetComponentAt(unsigned index) const {
  return index < m_Components.size() ? static_cast<CComponent*>(m_Components[index].Resolve()) : nullptr;
}

CComponentBase* CEntity::GetElementAt(unsigned index) const {
  return m_Elements && index < m_Elements->size() ? (*m_Elements)[index].Resolve() : nullptr;
}

CComponent* CEntity::GetReplicator() const { return static_cast<CComponent*>(m_Replicator.Resolve()); }

bool CEntity::IsListed(const ListEntry& entry) const {
  return std::find(m_Components.begin(), m_Components.end(), entry) != m_Components.end();
}

// Removal moves the last entry into the freed place, never shifting the list.
void CEntity::EraseEntries(const CComponentBase* object) {
  for (std::size_t i = 0; i < m_Components.size();) {
    if (m_Components[i].Names(object)) {
      m_Components[i] = m_Components.back();
      m_Components.pop_back();
    } else {
      ++i;
    }
  }
  if (m_RootXform.Names(object)) m_RootXform = ListEntry();
  if (m_ExtentsSource.Names(object)) m_ExtentsSource = ListEntry();
  if (m_ProxyComponent.Names(object)) m_ProxyComponent = ListEntry();
}

// A walk that survives removals during the visit: the index advances only while the entry
// just visited is still in place (removal moves the last entry into the freed slot). Dead
// entries are skipped; entries appended meanwhile are visited.
template <class Fn>
void CEntity::ForEachListed(Fn&& fn) {
  std::size_t i = 0;
  while (i < m_Components.size()) {
    const ListEntry entry = m_Components[i];
    if (auto* c = static_cast<CComponent*>(entry.Resolve())) fn(c);
    if (i < m_Components.size() && m_Components[i] == entry) ++i;
  }
}

// Re-reads the count before each step, so components appended by a callee get the same call.
template <class Fn>
void CEntity::ForEachGrowing(Fn&& fn) {
  for (std::size_t i = 0; i < m_Components.size(); ++i)
    if (auto* c = static_cast<CComponent*>(m_Components[i].Resolve())) fn(c);
  for (std::size_t i = 0; m_Elements && i < m_Elements->size(); ++i)
    if (CComponentBase* e = (*m_Elements)[i].Resolve()) fn(e);
}

// --- Section: Creation phases
// The phase walks re-read the size on each step: components appended during a phase get
// that phase in the same walk.
// InitializePlain and ReleasePlain repeat the entity's own steps of these phases, of
// CallPendingActivationHandlers and of OnRelease / OnDestroy: a step added here goes there
// too (or into RunsPlainLifecycle's conditions).

void CEntity::OnPreCreate(contracts::ApiComponentOnPreCreate) {
  if (m_ActivityState != EActivityState::Initial) return;
  if (IsAutomaticWrapper()) SetSelfActiveValue(false);
  if (GetSelfActive()) {
    const bool wasActive = AllActive(GetComponentFlags());
    std::uint32_t bits = FComponent::SELF_ACTIVE;
    if (GetEntity() == nullptr) bits |= FComponent::PARENT_ENTITY_ACTIVE;
    SetPlain(bits);
    if (!wasActive && AllActive(GetComponentFlags())) ApplyActivate(false);
  }
  ForEachGrowing([](CComponentBase* c) { c->OnPreCreate(); });
  m_ActivityState = EActivityState::PreCreated;
}

void CEntity::OnResolveHierarchy(contracts::ApiComponentOnResolveHierarchy) {
  if (m_ActivityState != EActivityState::PreCreated) return;
  if (GetEntity() != nullptr) AttachToPrefabParent();
  if (m_ListedNeeds & kNeedsResolveHierarchy) ForEachGrowing([](CComponentBase* c) { c->OnResolveHierarchy(); });
  m_ActivityState = EActivityState::ResolvedHierarchy;
}

void CEntity::ApplyPersistentStorageRecords() {
  if (m_ActivityState != EActivityState::ResolvedHierarchy) return;
  ApplyStoredRecordsAndChildren();
  m_ActivityState = EActivityState::PersistentStorageApplied;
}

namespace {
// The storage records come from: null while storage is off or the game is an editor.
ps::IStorage* EntityRecordStorage() {
  ps::IStorage* storage = ps::IStorage::GetInstance();
  if (storage == nullptr) return nullptr;
  const IGame* game = IGame::GetGame();
  return game != nullptr && game->IsEditor() ? nullptr : storage;
}
}  // namespace

void CEntity::ApplyStoredRecordsAndChildren() {
  if (ps::IStorage* storage = EntityRecordStorage()) storage->ApplyRecords(this, false);
  if (m_ListedNeeds & kNeedsChildEntity) {
    ForEachListed([](CComponent* c) {
      if (CEntity* child = c->CastToEntity()) child->ApplyPersistentStorageRecords();
    });
  }
}

void CEntity::ApplyStoredReplicationRule() {
  if (m_StorageNode == nullptr) return;
  if (ps::IStorage* storage = ps::IStorage::GetInstance()) storage->ApplyReplicationRule(this, m_StorageNode);
}

// The records are found by the entity's node, else by its guid: with neither, the storage
// step has nothing to apply.
bool CEntity::MayHaveStoredRecords() const {
  return (m_StorageNode != nullptr || m_Guid != kNoGuid) && EntityRecordStorage() != nullptr;
}

void CEntity::OnCreate(contracts::ApiComponentOnCreate) {
  if (m_ActivityState != EActivityState::PersistentStorageApplied) return;
  if (m_ListedNeeds & kNeedsCreate) ForEachGrowing([](CComponentBase* c) { c->OnCreate(); });
  m_ActivityState = EActivityState::Created;
}

void CEntity::OnPostCreate(contracts::ApiComponentOnPostCreate) {
  if (m_ActivityState != EActivityState::Created) return;
  ForEachGrowing([](CComponentBase* c) { c->OnPostCreate(); });
  m_ActivityState = EActivityState::PostCreated;
  RegisterMoveToDynamicRoot();
}

// Only entities listing a replicator or a child entity have anything to walk: the pass costs
// the others one test of their walk needs.
void CEntity::RunReplicatorPass(CEntity& entity) {
  if ((entity.m_ListedNeeds & (kNeedsReplicatorPass | kNeedsChildEntity)) == 0) return;
  entity.ForEachListed([](CComponent* c) {
    if (CEntity* child = c->CastToEntity()) RunReplicatorPass(*child);
    if (Replication::Support::Detail::IsCoReplicator(c))
      if (auto* replicator = dynamic_cast<ICoReplicator*>(c)) replicator->OnInitializationFinished();
  });
}

void CEntity::Initialize(bool runPending) {
  // Every flag read inside must see the logic copy, whatever thread drives the creation.
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(0);
  // A receiver of the activation signal may look at the components, which the one pass
  // activates before the entity: with receivers the phases run one by one.
  if (runPending && m_ActivityState == EActivityState::Initial && RunsPlainLifecycle() &&
      !HasActivationPipeReceivers()) {
    InitializePlain();
    g_ThreadContextManager.SetThreadContext(savedContext);
    return;
  }
  OnPreCreate();
  OnResolveHierarchy();
  ApplyPersistentStorageRecords();
  ApplyStoredReplicationRule();
  OnCreate();
  OnPostCreate();
  if (m_ActivityState == EActivityState::PostCreated) RunReplicatorPass(*this);
  if (runPending)
    CallPendingActivationHandlers(true);
  else if (m_ActivityState == EActivityState::PostCreated)
    m_ActivityState = EActivityState::Initialized;
  g_ThreadContextManager.SetThreadContext(savedContext);
}

// All phases and the pending activations of an entity of exactly this class whose listed
// objects are all plain components (see RunsPlainLifecycle), in one pass. Each component
// gets, in the phases' order, what the separate walks would give it: the activation by its
// entity, pre-create, post-create and its pending handlers. Its handlers read only its own
// flags and the entity's flags and state, which are here what they are during the walks
// (state Initial until the pass ends, the entity's own activation still pending); the
// entity's own pending handlers, which run first in the walks, touch nothing of theirs.
void CEntity::InitializePlain() {
  if (IsAutomaticWrapper()) SetSelfActiveValue(false);
  bool activateListed = false;
  // A fresh self-active root entity, nearly every one: the activation below only adds the
  // two activity bits and a pending activation (it is not created yet), so they are set at
  // once, without the activation calls and the re-read of its activity.
  constexpr std::uint32_t kActivityState = FComponent::kActiveMask | FComponent::PENDING_ACTIVATE |
                                           FComponent::PENDING_DEACTIVATE | FComponent::ACTIVATED;
  const bool freshRoot = GetSelfActive() && GetEntity() == nullptr &&
                         (GetComponentFlags() & kActivityState) == FComponent::kInitialFlags;
  if (freshRoot) {
    SetPlain(FComponent::SELF_ACTIVE | FComponent::PARENT_ENTITY_ACTIVE | FComponent::PENDING_ACTIVATE);
    activateListed = true;
  } else if (GetSelfActive()) {
    const bool wasActive = AllActive(GetComponentFlags());
    std::uint32_t bits = FComponent::SELF_ACTIVE;
    if (GetEntity() == nullptr) bits |= FComponent::PARENT_ENTITY_ACTIVE;
    SetPlain(bits);
    if (!wasActive && AllActive(GetComponentFlags())) {
      CComponent::ApplyActivate(false);
      activateListed = true;
    }
  }
  if (MayHaveStoredRecords()) {
    // Stored records may set fields of the entity and of its components (their activity
    // too) between pre-create and create: the components get pre-create first, then the
    // storage steps run where the phases put them, and the phases go on as usual.
    for (const ListEntry& entry : m_Components) {
      auto* c = static_cast<CComponent*>(entry.Resolve());
      if (c == nullptr) continue;
      if (activateListed) c->CComponent::ActivateByParent(false);
      c->CComponent::OnPreCreate();
    }
    m_ActivityState = EActivityState::ResolvedHierarchy;
    ApplyStoredRecordsAndChildren();
    m_ActivityState = EActivityState::PersistentStorageApplied;
    ApplyStoredReplicationRule();
    OnCreate();
    OnPostCreate();
    CallPendingActivationHandlers(true);
    return;
  }
  // The entity's own activation is pending now unless it cancelled a pending deactivation.
  const bool ownerPending = freshRoot || (activateListed && !IsActive());
  for (const ListEntry& entry : m_Components) {
    auto* c = static_cast<CComponent*>(entry.Resolve());
    if (c == nullptr) continue;
    if (ownerPending && c->TryCreateWithPendingOwner(this)) continue;
    if (activateListed) c->CComponent::ActivateByParent(false);
    c->CComponent::OnPreCreate();
    c->CComponent::OnPostCreate();
    c->CComponent::CallPendingActivationHandlers(true);
  }
  m_ActivityState = EActivityState::PostCreated;
  // Only a prefab entity component asks for the move; without a prefab element there is none.
  if (GetPrefabElement() != nullptr) RegisterMoveToDynamicRoot();
  // The deferred-call flag is read only by handlers that queue calls and by the flags notice,
  // and none of them runs here: it is raised only when earlier calls wait to be run.
  const bool deferred = m_DeferredCalls.load(std::memory_order_acquire) != nullptr;
  if (deferred) SetDeferredCallFlag(true);
  CComponent::CallPendingActivationHandlers(true);
  m_ActivityState = EActivityState::Initialized;
  if (deferred) {
    RunDeferredCalls();
    SetDeferredCallFlag(false);
  }
}

// --- Section: Activation

void CEntity::CallPendingActivationHandlers(bool runDeferred) {
  // A destroyed entity's components are released: running their activations, or
  // calling the entity initialized again, would bring a dead tree back.
  if (IsDestroyingOrDestroyed()) return;
  if (runDeferred) SetDeferredCallFlag(true);
  CComponent::CallPendingActivationHandlers(runDeferred);
  ForEachListed([runDeferred](CComponent* c) { c->CallPendingActivationHandlers(runDeferred); });
  if (m_ActivityState == EActivityState::PostCreated) m_ActivityState = EActivityState::Initialized;
  RunDeferredCalls();
  SetDeferredCallFlag(false);
}

// USE_DEFERRED_CALL lives only while pending handlers run and is cleared before the caller
// returns: the render copy never needs it, so setting it does not mark the flags node (which
// would queue every new entity for the frame's copy). If a synchronisation copied it
// meanwhile (the node was queued by another change), clearing marks the node again.
// Both steps test the logic copy, which is the one written, whatever the calling thread's
// context: tested against the render copy, a clear from a render-context thread found the
// bit clear there and left it set for good, and every later deferred call waited forever.
void CEntity::SetDeferredCallFlag(bool on) {
  const std::uint64_t old = m_FrameData.GetLogic();
  if (((old & FEntity::USE_DEFERRED_CALL) != 0) == on) return;
  std::uint64_t& logic = m_FrameData.GetForTransientWrite();
  if (on) {
    logic |= FEntity::USE_DEFERRED_CALL;
  } else {
    logic &= ~static_cast<std::uint64_t>(FEntity::USE_DEFERRED_CALL);
    if (m_FrameData.GetRender() != logic) m_FrameData.GetForWrite();
  }
  NotifyFlagsChanged(old);
}

void CEntity::PushDeferredCall(ICall* call) {
  ICall* head = m_DeferredCalls.load(std::memory_order_relaxed);
  do {
    call->m_Next = head;
  } while (!m_DeferredCalls.compare_exchange_weak(head, call, std::memory_order_acq_rel, std::memory_order_relaxed));
}

// The list is taken whole before it runs, so calls queued by a running call wait for the
// next run instead of being lost or run twice.
void CEntity::RunDeferredCalls() {
  // Nearly always empty: a plain load spares the locked exchange.
  if (m_DeferredCalls.load(std::memory_order_acquire) == nullptr) return;
  CallReversed(m_DeferredCalls.exchange(nullptr, std::memory_order_acq_rel));
}

void CEntity::OnActivate(contracts::ApiComponentOnActivate) {
  if (m_PipeOnActivated.HasReceivers()) m_PipeOnActivated.Send();
}

void CEntity::OnDeactivate(contracts::ApiComponentOnDeactivate) {
  if (m_PipeOnDeactivated.HasReceivers()) m_PipeOnDeactivated.Send();
}

void CEntity::ApplyActivate(bool created) {
  CComponent::ApplyActivate(created);
  ForEachListed([created](CComponent* c) { c->ActivateByParent(created); });
}

void CEntity::ApplyDeactivate(bool created) {
  CComponent::ApplyDeactivate(created);
  ForEachListed([created](CComponent* c) { c->DeactivateByParent(created); });
}

void CEntity::OnEntityChanged(CEntity* newParent, bool notify, contracts::ApiComponentOnEntityChanged) {
  if (!notify) return;
  const std::uint32_t old = GetComponentFlags();
  if (newParent != nullptr && !newParent->IsActive()) {
    ClearPlain(FComponent::PARENT_ENTITY_ACTIVE);
    if (AllActive(old)) ApplyDeactivate(true);
    return;
  }
  SetPlain(FComponent::PARENT_ENTITY_ACTIVE);
  if (AllActive(GetComponentFlags()) && (!AllActive(old) || (old & FComponent::PENDING_ACTIVATE))) ApplyActivate(true);
}

void CEntity::ClearFlagsForPool(contracts::ApiClearFlagsForPool) {
  const bool wasActive = AllActive(GetComponentFlags());
  SetSelfActiveValue(false);
  ClearPlain(FComponent::SELF_ACTIVE);
  if (wasActive) ApplyDeactivate(false);
}

// --- Section: Destruction

// Pooled objects go through their system (OnRelease once, then the pool queues the slot);
// objects outside the pool (handle 0) only get OnRelease. The entry goes from the lists, so a
// borrowed object outside the pool is never touched again.
void CEntity::DestroyAndRelease(CComponentBase* object) {
  object->OnDestroy();
  const detail::Handle handle = object->GetHandle();
  EraseEntries(object);
  if (m_Elements) std::erase_if(*m_Elements, [object](const ListEntry& e) { return e.Names(object); });
  if (handle != detail::kNullHandle)
    object->GetSystem().Release(handle);
  else
    object->OnRelease();
}

void CEntity::OnDestroy(contracts::ApiComponentOnDestroy) {
  if (IsDestroyingOrDestroyed()) return;
  m_ActivityState = EActivityState::Destroying;
  // An empty replicator entry gives the empty entry either way; the list is not searched.
  const ListEntry replicator = !m_Replicator.IsEmpty() && IsListed(m_Replicator) ? m_Replicator : ListEntry();
  if (!replicator.IsEmpty())
    if (auto* live = dynamic_cast<ICoReplicator*>(replicator.Resolve())) live->OnDestructionStarted();

  CComponent::OnDestroy();

  if (AnyEntityFlagSet(FEntity::TWO_ONDESTROY_PASSES)) {
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
      auto* c = static_cast<CComponent*>(m_Components[i].Resolve());
      if (c != nullptr && (c->GetComponentFlags() & FComponent::DESTROY_FIRST)) {
        DestroyAndRelease(c);
        break;
      }
    }
  }

  // Components may remove themselves or their siblings while being destroyed, so the walk
  // follows the list as it was on entry and visits only entries still listed and live:
  // every component is destroyed once, none is skipped and nothing past the end is read.
  // Short lists (nearly all) are copied to the stack: destruction takes no heap memory.
  constexpr std::size_t kInlineSnapshot = 8;
  ListEntry inlineSnapshot[kInlineSnapshot];
  std::vector<ListEntry> heapSnapshot;
  const std::size_t count = m_Components.size();
  const ListEntry* snapshot = inlineSnapshot;
  if (count <= kInlineSnapshot) {
    std::copy(m_Components.begin(), m_Components.end(), inlineSnapshot);
  } else {
    heapSnapshot.assign(m_Components.begin(), m_Components.end());
    snapshot = heapSnapshot.data();
  }
  for (std::size_t i = 0; i < count; ++i) {
    const ListEntry& entry = snapshot[i];
    if (entry == replicator || !IsListed(entry)) continue;
    if (CComponentBase* c = entry.Resolve()) DestroyAndRelease(c);
  }
  if (m_Elements) {
    const std::vector<ListEntry> elements = *m_Elements;
    for (const ListEntry& entry : elements) {
      if (std::find(m_Elements->begin(), m_Elements->end(), entry) == m_Elements->end()) continue;
      if (CComponentBase* e = entry.Resolve()) DestroyAndRelease(e);
    }
  }

  UnregisterFromSpawnRegistry();
  if (CEntity* parent = GetEntity(); parent != nullptr && AnyEntityFlagSet(FEntity::HAS_DYNAMIC_PARENT))
    parent->RemoveComponent(this, false);

  DestroyMessagePipeSet();
  m_ActivityState = EActivityState::Destroyed;

  if (!replicator.IsEmpty() && IsListed(replicator))
    if (CComponentBase* r = replicator.Resolve()) DestroyAndRelease(r);
  if (m_Prefab != nullptr) NotifyPrefabOwnerDestroyed();
  if (m_Guid != kNoGuid) CEntityMgr::UnregisterGuid(m_Guid, this);
  if (m_StorageNode != nullptr) m_StorageNode->SetEntity(nullptr);
}

// Only a named prefab declares properties of its own.
void CEntity::NotifyPrefabOwnerDestroyed() {
  const char* name = m_Prefab != nullptr ? m_Prefab->GetClassNameA() : nullptr;
  if (name == nullptr || name[0] == '\0') return;
  m_Prefab->GetPropertySet().OnOwnerDestroyed(this, &m_Prefab->GetPrefabPropertySet());
}

void CEntity::OnRelease(contracts::ApiComponentOnRelease) {
  if (!IsDestroyingOrDestroyed() && m_Replicator.IsEmpty() && RunsPlainLifecycle() &&
      !AnyEntityFlagSet(FEntity::TWO_ONDESTROY_PASSES) && !HasActivationPipeReceivers()) {
    ReleasePlain();
    return;
  }
  ClearFlags(FComponent::IS_ALIVE, IsCreated());
  OnDestroy();
}

// OnRelease of an entity of exactly this class listing only plain components (see
// RunsPlainLifecycle), without replicator or destroy-first pass, in one pass: each component
// gets, in order, its deactivation by the entity, OnDestroy and its release, as the separate
// walks would give them; what they read of the entity (its state, Destroying from the
// destroy walk on) is set as in the walks. The entries of destroyed objects leave the lists
// together at the end; dead entries stay, as they do in the walks.
void CEntity::ReleasePlain() {
  const bool created = IsCreated();
  const std::uint32_t flags = GetComponentFlags();
  const bool wasActive = AllActive(flags);
  constexpr std::uint32_t kActivityState = FComponent::kActiveMask | FComponent::PENDING_ACTIVATE |
                                           FComponent::PENDING_DEACTIVATE | FComponent::ACTIVATED;
  if (created && (flags & kActivityState) == (FComponent::kActiveMask | FComponent::ACTIVATED)) {
    // The usual case, an active created entity: what its deactivation and OnDestroy leave
    // (its OnDeactivate is the empty default).
    ClearPlain(FComponent::IS_ALIVE | FComponent::ACTIVATED | FComponent::SELF_ACTIVE);
    SetSelfActiveValue(false);
    SetLowLevelActiveInline(false);
    m_ActivityState = EActivityState::Destroying;
  } else {
    ClearPlain(FComponent::IS_ALIVE);
    if (wasActive) CComponent::ApplyDeactivate(created);
    m_ActivityState = EActivityState::Destroying;
    CComponent::OnDestroy();
  }

  // Components whose system keeps the default Release are released here, in list order, a
  // few at a time under one lock of the pool's release list; the batch goes out before any
  // other release, so the list keeps the walk's order.
  constexpr std::size_t kBatch = 8;
  CComponentBase* batchObjects[kBatch];
  detail::Handle batchHandles[kBatch];
  std::size_t batched = 0;
  ComponentsPool& pool = GetComponentsPool();
  const bool shortcut = wasActive && created;
  std::size_t kept = 0;
  // The role entries are only ever cleared in this pass (plain handlers set none), so when
  // all are empty now they stay empty: the per-component test is skipped.
  const bool holdsRoles = !m_RootXform.IsEmpty() || !m_ExtentsSource.IsEmpty() || !m_ProxyComponent.IsEmpty();
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ListEntry entry = m_Components[i];
    auto* c = static_cast<CComponent*>(entry.Resolve());
    if (c == nullptr) {
      m_Components[kept++] = entry;
      continue;
    }
    if (!shortcut || !c->TryDestroyWithCreatedOwner(this)) {
      if (wasActive) c->CComponent::DeactivateByParent(created);
      c->CComponent::OnDestroy();
    }
    if (holdsRoles) {
      if (m_RootXform.Names(c)) m_RootXform = ListEntry();
      if (m_ExtentsSource.Names(c)) m_ExtentsSource = ListEntry();
      if (m_ProxyComponent.Names(c)) m_ProxyComponent = ListEntry();
    }
    const detail::Handle handle = c->GetHandle();
    if (handle != detail::kNullHandle && c->GetSystem().HasDefaultRelease()) {
      if (!c->TryReleaseInactive()) c->CComponent::OnRelease();
      if (c->GetHandle() != handle) continue;
      if (batched == kBatch) {
        pool.ReleaseLiveObjects(batchObjects, batchHandles, batched);
        batched = 0;
      }
      batchObjects[batched] = c;
      batchHandles[batched++] = handle;
      continue;
    }
    pool.ReleaseLiveObjects(batchObjects, batchHandles, batched);
    batched = 0;
    if (handle != detail::kNullHandle)
      c->GetSystem().Release(handle);
    else
      c->OnRelease();
  }
  pool.ReleaseLiveObjects(batchObjects, batchHandles, batched);
  while (m_Components.size() > kept) m_Components.pop_back();

  // Both steps do nothing without a level or an own pipe set.
  if (m_Level != nullptr) UnregisterFromSpawnRegistry();
  if (CEntity* parent = GetEntity(); parent != nullptr && AnyEntityFlagSet(FEntity::HAS_DYNAMIC_PARENT))
    parent->RemoveComponent(this, false);
  if (m_MessagePipeSet != nullptr) DestroyMessagePipeSet();
  m_ActivityState = EActivityState::Destroyed;
  if (m_Prefab != nullptr) NotifyPrefabOwnerDestroyed();
  if (m_Guid != kNoGuid) CEntityMgr::UnregisterGuid(m_Guid, this);
  if (m_StorageNode != nullptr) m_StorageNode->SetEntity(nullptr);
}

// --- Section: Flags

void CEntity::NotifyFlagsChanged(std::uint64_t old) {
  if ((m_ListedNeeds & kNeedsFlagsNotice) == 0) return;
  const FEntity::TYPE before = static_cast<FEntity::TYPE>(old);
  ForEachListed([this, before](CComponent* c) { c->OnEntityFlagsChanged(before, GetEntityFlags()); });
}

void CEntity::SetEntityFlags(FEntity::TYPE bits, bool notify) {
  if (AllEntityFlagsSet(bits)) return;
  const std::uint64_t old = GetEntityFlags();
  m_FrameData.GetForWrite() |= bits;
  if (notify) NotifyFlagsChanged(old);
}

void CEntity::ClearEntityFlags(FEntity::TYPE bits, bool notify) {
  if (!AnyEntityFlagSet(bits)) return;
  const std::uint64_t old = GetEntityFlags();
  m_FrameData.GetForWrite() &= ~static_cast<std::uint64_t>(bits);
  if ((old & bits & FEntity::STATIC) != 0)
    HandleStaticFlagClearingInHierarchy(static_cast<FEntity::TYPE>(old), GetEntityFlags());
  if (notify) NotifyFlagsChanged(old);
}

// --- Section: Simulation

void CEntity::StartSimulation() {
  m_Simulating = true;
  ForEachListed([](CComponent* c) { c->OnSimulationStart(); });
}

void CEntity::StopSimulation() {
  m_Simulating = false;
  // Plain child entities keep simulating; derived entity classes stop with their parent.
  ForEachListed([](CComponent* c) {
    if (typeid(*c) != typeid(CEntity)) c->OnSimulationStop();
  });
}

void CEntity::OnSimulationStart() {
  if (!m_Simulating) StartSimulation();
}

void CEntity::OnSimulationStop() {
  if (m_Simulating) StopSimulation();
}

// --- Section: Lists

bool CEntity::AddComponent(CComponent* component, bool notify) {
  if (component == nullptr || component == this) return false;
  // GetComponentIndex's test, with the component's handle read once.
  const detail::Handle handle = component->GetHandle();
  for (const ListEntry& entry : m_Components)
    if (handle != detail::kNullHandle ? entry.GetHandle() == handle : entry.Names(component)) return false;
  // An ancestor listed under its own descendant would make every tree walk endless.
  for (const CEntity* up = GetEntity(); up != nullptr; up = up->GetEntity())
    if (up == component) return false;
  m_Components.push_back(ListEntry(component));
  NoteListed(component, true);
  component->SetEntity(this, notify);
  return true;
}

bool CEntity::RemoveComponent(CComponent* component, bool notify) {
  if (component == nullptr || GetComponentIndex(component) == kNoIndex) return false;
  EraseEntries(component);
  if (component->GetEntity() == this) component->SetEntity(nullptr, notify);
  return true;
}

bool CEntity::RemoveAndDeleteComponent(CComponent* component) {
  if (component == nullptr || GetComponentIndex(component) == kNoIndex) return false;
  const detail::Handle handle = component->GetHandle();
  EraseEntries(component);
  if (handle != detail::kNullHandle)
    component->GetSystem().Release(handle);
  else
    component->OnRelease();
  return true;
}

bool CEntity::AddElement(CComponentBase* element) {
  if (element == nullptr) return false;
  if (!m_Elements) m_Elements = std::make_unique<std::vector<ListEntry>>();
  m_Elements->push_back(ListEntry(element));
  NoteListed(element, false);
  element->SetEntity(this, false);
  return true;
}

bool CEntity::RemoveElement(CComponentBase* element) {
  if (element == nullptr || !m_Elements) return false;
  if (std::none_of(m_Elements->begin(), m_Elements->end(), [element](const ListEntry& e) { return e.Names(element); }))
    return false;
  element->SetEntity(nullptr, true);
  for (std::size_t i = 0; i < m_Elements->size();) {
    if ((*m_Elements)[i].Names(element)) {
      (*m_Elements)[i] = m_Elements->back();
      m_Elements->pop_back();
    } else {
      ++i;
    }
  }
  return true;
}

// --- Section: Forwarding walks

void CEntity::CallOnLoad() {
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i)
    if (CComponent* c = GetComponentAt(static_cast<unsigned>(i))) c->OnLoad();
}

void CEntity::ReinitializeEditor() {
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i)
    if (CComponent* c = GetComponentAt(static_cast<unsigned>(i))) c->ReinitializeEditor();
}

void CEntity::GetResourcesUsed(kvl::list<kvl::string_base<char>, kvl::allocator>& out) const {
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    const CComponent* c = GetComponentAt(static_cast<unsigned>(i));
    if (c != nullptr && c->IsCreated()) c->GetResourcesUsed(out);
  }
}

EBroadcastResult CEntity::Broadcast(const SBroadcast& b, bool activeOnly) const {
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    CComponent* c = GetComponentAt(static_cast<unsigned>(i));
    if (c == nullptr || c == b.m_Sender || (activeOnly && !c->IsActive())) continue;
    if (c->OnBroadcastMessage(b) == BROADCAST_HANDLED) return BROADCAST_HANDLED;
  }
  return BROADCAST_NOT_HANDLED;
}

}  // namespace cbs
