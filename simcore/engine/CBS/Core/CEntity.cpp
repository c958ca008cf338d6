#include "simcore/engine/CBS/Core/CEntity.h"

#include <algorithm>
#include <typeinfo>

#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace cbs {

CEntity::CEntity() = default;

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

namespace {

constexpr std::uint8_t kNeedsResolveHierarchy = 1;
constexpr std::uint8_t kNeedsCreate = 2;
constexpr std::uint8_t kNeedsFlagsNotice = 4;
constexpr std::uint8_t kNeedsChildEntity = 8;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
template <class C, class R, class... A>
const void* EntityWalkHandlerAddress(C* object, R (C::*method)(A...)) {
  using Fn = R (*)(C*, A...);
  return reinterpret_cast<const void*>((Fn)(object->*method));
}
#pragma GCC diagnostic pop

// A component with every default handler; never listed, pooled or called.
class EntityWalkProbe final : public CComponent {
 public:
  CSystemBase& GetSystem() const override { return CComponentBase::GetSystemInstance(); }
};

struct EntityWalkDefaults {
  const void* m_ResolveHierarchy;
  const void* m_Create;
  const void* m_FlagsNotice;
};

const EntityWalkDefaults& GetEntityWalkDefaults() {
  static const EntityWalkDefaults s_Defaults = [] {
    static EntityWalkProbe s_Probe;
    CComponent* probe = &s_Probe;
    return EntityWalkDefaults{EntityWalkHandlerAddress<CComponentBase>(probe, &CComponentBase::OnResolveHierarchy),
                              EntityWalkHandlerAddress<CComponentBase>(probe, &CComponentBase::OnCreate),
                              EntityWalkHandlerAddress<CComponent>(probe, &CComponent::OnEntityFlagsChanged)};
  }();
  return s_Defaults;
}

}  // namespace

void CEntity::NoteListed(CComponentBase* object, bool inComponentList) {
  const EntityWalkDefaults& defaults = GetEntityWalkDefaults();
  std::uint8_t needs = 0;
  if (EntityWalkHandlerAddress<CComponentBase>(object, &CComponentBase::OnResolveHierarchy) != defaults.m_ResolveHierarchy)
    needs |= kNeedsResolveHierarchy;
  if (EntityWalkHandlerAddress<CComponentBase>(object, &CComponentBase::OnCreate) != defaults.m_Create)
    needs |= kNeedsCreate;
  // Only the component list (CComponents all) gets the flags notice and the storage-record walk.
  if (inComponentList) {
    auto* component = static_cast<CComponent*>(object);
    if (component->CastToEntity() != nullptr) needs |= kNeedsChildEntity;
    if (EntityWalkHandlerAddress<CComponent>(component, &CComponent::OnEntityFlagsChanged) != defaults.m_FlagsNotice)
      needs |= kNeedsFlagsNotice;
  }
  m_ListedNeeds |= needs;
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
  if (m_ListedNeeds & kNeedsResolveHierarchy) ForEachGrowing([](CComponentBase* c) { c->OnResolveHierarchy(); });
  m_ActivityState = EActivityState::ResolvedHierarchy;
}

void CEntity::ApplyPersistentStorageRecords() {
  if (m_ActivityState != EActivityState::ResolvedHierarchy) return;
  if (m_ListedNeeds & kNeedsChildEntity) {
    ForEachListed([](CComponent* c) {
      if (CEntity* child = c->CastToEntity()) child->ApplyPersistentStorageRecords();
    });
  }
  m_ActivityState = EActivityState::PersistentStorageApplied;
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

void CEntity::Initialize(bool runPending) {
  // Every flag read inside must see the logic copy, whatever thread drives the creation.
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(0);
  OnPreCreate();
  OnResolveHierarchy();
  ApplyPersistentStorageRecords();
  OnCreate();
  OnPostCreate();
  if (runPending)
    CallPendingActivationHandlers(true);
  else if (m_ActivityState == EActivityState::PostCreated)
    m_ActivityState = EActivityState::Initialized;
  g_ThreadContextManager.SetThreadContext(savedContext);
}

// --- Section: Activation

void CEntity::CallPendingActivationHandlers(bool runDeferred) {
  // A destroyed entity's components are released: running their activations, or
  // calling the entity initialized again, would bring a dead tree back.
  if (IsDestroyingOrDestroyed()) return;
  if (runDeferred) SetEntityFlags(FEntity::USE_DEFERRED_CALL, true);
  CComponent::CallPendingActivationHandlers(runDeferred);
  ForEachListed([runDeferred](CComponent* c) { c->CallPendingActivationHandlers(runDeferred); });
  if (m_ActivityState == EActivityState::PostCreated) m_ActivityState = EActivityState::Initialized;
  RunDeferredCalls();
  ClearEntityFlags(FEntity::USE_DEFERRED_CALL, true);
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
  if (m_Guid != kNoGuid) CEntityMgr::UnregisterGuid(m_Guid, this);
}

void CEntity::OnRelease(contracts::ApiComponentOnRelease) {
  ClearFlags(FComponent::IS_ALIVE, IsCreated());
  OnDestroy();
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
  if (component == nullptr || component == this || GetComponentIndex(component) != kNoIndex) return false;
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

void CEntity::GetResourcesUsed(std::vector<std::string>& out) const {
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
