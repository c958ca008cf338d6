#include "simcore/engine/CBS/Core/CEntity.h"

#include <algorithm>
#include <typeinfo>

#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"

namespace cbs {

namespace {

// Answers GetSystem until the entity system owns entities; it dispatches no calls.
class EntitySystemStandIn final : public CSystemBase {
 public:
  EntitySystemStandIn() : CSystemBase(static_cast<unsigned>(sizeof(CEntity))) {}
  void CallSystemMethods(WorldIndex, Call::TYPE) override {}
};

bool EntityListHas(const std::vector<CComponent*>& list, const CComponentBase* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

bool EntityListErase(std::vector<CComponent*>& list, const CComponentBase* object) {
  auto it = std::find(list.begin(), list.end(), object);
  if (it == list.end()) return false;
  *it = list.back();
  list.pop_back();
  return true;
}

}  // namespace

CEntity::CEntity() = default;

CEntity::~CEntity() {
  for (ICall* call = m_DeferredCalls.exchange(nullptr); call != nullptr;) {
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
  // An entity freed without OnDestroy must not stay reachable through its guid.
  if (m_Guid != kNoGuid) CEntityMgr::UnregisterGuid(m_Guid, this);
}

CSystemBase& CEntity::GetSystem() const {
  static EntitySystemStandIn* s_System = new EntitySystemStandIn();
  return *s_System;
}

// A walk that survives removals during the visit: the index advances only while the entry
// just visited is still in place (removal moves the last entry into the freed slot).
template <class Fn>
void CEntity::ForEachListed(Fn&& fn) {
  std::size_t i = 0;
  while (i < m_Components.size()) {
    CComponent* c = m_Components[i];
    fn(c);
    if (i < m_Components.size() && m_Components[i] == c) ++i;
  }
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
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnPreCreate();
  for (std::size_t i = 0; m_Elements && i < m_Elements->size(); ++i) (*m_Elements)[i]->OnPreCreate();
  m_ActivityState = EActivityState::PreCreated;
}

void CEntity::OnResolveHierarchy(contracts::ApiComponentOnResolveHierarchy) {
  if (m_ActivityState != EActivityState::PreCreated) return;
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnResolveHierarchy();
  for (std::size_t i = 0; m_Elements && i < m_Elements->size(); ++i) (*m_Elements)[i]->OnResolveHierarchy();
  m_ActivityState = EActivityState::ResolvedHierarchy;
}

void CEntity::ApplyPersistentStorageRecords() {
  if (m_ActivityState != EActivityState::ResolvedHierarchy) return;
  ForEachListed([](CComponent* c) {
    if (CEntity* child = c->CastToEntity()) child->ApplyPersistentStorageRecords();
  });
  m_ActivityState = EActivityState::PersistentStorageApplied;
}

void CEntity::OnCreate(contracts::ApiComponentOnCreate) {
  if (m_ActivityState != EActivityState::PersistentStorageApplied) return;
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnCreate();
  for (std::size_t i = 0; m_Elements && i < m_Elements->size(); ++i) (*m_Elements)[i]->OnCreate();
  m_ActivityState = EActivityState::Created;
}

void CEntity::OnPostCreate(contracts::ApiComponentOnPostCreate) {
  if (m_ActivityState != EActivityState::Created) return;
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnPostCreate();
  for (std::size_t i = 0; m_Elements && i < m_Elements->size(); ++i) (*m_Elements)[i]->OnPostCreate();
  m_ActivityState = EActivityState::PostCreated;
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

// The list's head is the newest call; they run oldest first. Reversed in place rather than
// by recursion, so a long list cannot exhaust the stack.
void CEntity::RunDeferredCalls() {
  ICall* newest = m_DeferredCalls.exchange(nullptr, std::memory_order_acq_rel);
  ICall* oldest = nullptr;
  while (newest != nullptr) {
    ICall* next = newest->m_Next;
    newest->m_Next = oldest;
    oldest = newest;
    newest = next;
  }
  while (oldest != nullptr) {
    ICall* next = oldest->m_Next;
    oldest->Invoke();
    delete oldest;
    oldest = next;
  }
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
// objects outside the pool (handle 0) only get OnRelease.
void CEntity::DestroyAndRelease(CComponentBase* object) {
  object->OnDestroy();
  if (const detail::Handle handle = object->GetHandle(); handle != detail::kNullHandle)
    object->GetSystem().Release(handle);
  else
    object->OnRelease();
  EntityListErase(m_Components, object);
  if (m_Elements) m_Elements->erase(std::remove(m_Elements->begin(), m_Elements->end(), object), m_Elements->end());
}

void CEntity::OnDestroy(contracts::ApiComponentOnDestroy) {
  if (IsDestroyingOrDestroyed()) return;
  m_ActivityState = EActivityState::Destroying;
  CComponent* replicator = m_Replicator != nullptr && EntityListHas(m_Components, m_Replicator) ? m_Replicator : nullptr;

  CComponent::OnDestroy();

  if (AnyEntityFlagSet(FEntity::TWO_ONDESTROY_PASSES)) {
    for (CComponent* c : m_Components) {
      if (c->GetComponentFlags() & FComponent::DESTROY_FIRST) {
        DestroyAndRelease(c);
        break;
      }
    }
  }

  // Components may remove themselves or their siblings while being destroyed, so the walk
  // follows the list as it was on entry and visits only entries still listed: every
  // component is destroyed once, none is skipped and nothing past the end is read.
  const std::vector<CComponent*> components = m_Components;
  for (CComponent* c : components)
    if (c != replicator && EntityListHas(m_Components, c)) DestroyAndRelease(c);
  if (m_Elements) {
    const std::vector<CComponentBase*> elements = *m_Elements;
    for (CComponentBase* e : elements)
      if (std::find(m_Elements->begin(), m_Elements->end(), e) != m_Elements->end()) DestroyAndRelease(e);
  }

  if (CEntity* parent = GetEntity(); parent != nullptr && AnyEntityFlagSet(FEntity::HAS_DYNAMIC_PARENT))
    parent->RemoveComponent(this, false);

  m_ActivityState = EActivityState::Destroyed;

  if (replicator != nullptr && EntityListHas(m_Components, replicator)) DestroyAndRelease(replicator);
  if (m_Guid != kNoGuid) CEntityMgr::UnregisterGuid(m_Guid, this);
}

void CEntity::OnRelease(contracts::ApiComponentOnRelease) {
  ClearFlags(FComponent::IS_ALIVE, IsCreated());
  OnDestroy();
}

// --- Section: Flags

void CEntity::NotifyFlagsChanged(std::uint64_t old) {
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
  if (component == nullptr || component == this || EntityListHas(m_Components, component)) return false;
  // An ancestor listed under its own descendant would make every tree walk endless.
  for (const CEntity* up = GetEntity(); up != nullptr; up = up->GetEntity())
    if (up == component) return false;
  m_Components.push_back(component);
  component->SetEntity(this, notify);
  return true;
}

bool CEntity::RemoveComponent(CComponent* component, bool notify) {
  if (component == nullptr || !EntityListErase(m_Components, component)) return false;
  if (component->GetEntity() == this) component->SetEntity(nullptr, notify);
  return true;
}

bool CEntity::AddElement(CComponentBase* element) {
  if (element == nullptr) return false;
  if (!m_Elements) m_Elements = std::make_unique<std::vector<CComponentBase*>>();
  m_Elements->push_back(element);
  element->SetEntity(this, false);
  return true;
}

}  // namespace cbs
