// Component operations the reflection and tools call: the "m_SelfActive" setter, single
// component initialisation, running an entity's deferred-call chain and telling components
// that persistent data was restored.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CEntity.h"

namespace cbs {

bool CComponent::SetSelfActive(CRTTIObject* object, const bool& value) {
  auto* component = dynamic_cast<CComponent*>(object);
  if (component == nullptr) return true;
  if (value)
    component->Activate();
  else
    component->Deactivate();
  component->SetSelfActiveValue(value);
  return true;
}

void CComponent::MakeFullyInitialized(contracts::ApiMakeFullyInitializedComponent) {
  OnPreCreate();
  OnResolveHierarchy();
  OnCreate();
  OnPostCreate();
  CallPendingActivationHandlers(true);
}

// Oldest first means the chain's tail first. Reversed in place rather than by recursion, so
// a long chain cannot exhaust the stack.
void CEntity::CallReversed(ICall* call) {
  ICall* oldest = nullptr;
  while (call != nullptr) {
    ICall* next = call->m_Next;
    call->m_Next = oldest;
    oldest = call;
    call = next;
  }
  while (oldest != nullptr) {
    ICall* next = oldest->m_Next;
    oldest->Invoke();
    delete oldest;
    oldest = next;
  }
}

// The count is read again at every step and a position is left only when it still holds
// the same entry: a component that removes itself (the last entry moving into its place)
// does not make the walk skip the one moved in.
void CEntity::CallOnPSDataRestored() {
  for (std::size_t i = 0; i < m_Components.size();) {
    const ListEntry entry = m_Components[i];
    CComponent* component = GetComponentAt(static_cast<unsigned>(i));
    if (component != nullptr && !component->IsEntity()) component->OnPSDataRestored();
    if (i < m_Components.size() && m_Components[i] == entry) ++i;
  }
}

}  // namespace cbs
