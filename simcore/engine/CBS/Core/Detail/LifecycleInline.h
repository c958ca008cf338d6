#pragma once
// Inline bodies for the one-pass entity lifecycle (CEntity.cpp) and the activation handlers
// (CComponent.cpp): the low-level active update and the components' lifecycle shortcuts.
// Only those sources include it, so the pool header stays out of the component headers that
// every class includes; a source calling one of these must include this header.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace cbs {

// Only the pool writes a handle into an object, and only into one it placed; the chunk base
// is aligned to the chunk size, so the object's own address finds its active bit.
inline void CComponentBase::SetLowLevelActiveInline(bool active) {
  m_LowLevelActive = active;
  if (GetHandle() != detail::kNullHandle) ComponentsPool::SetActiveInPlace(this, active);
}

inline bool CComponent::TryCreateWithPendingOwner(const CEntity* owner) {
  constexpr std::uint32_t kState = FComponent::kActiveMask | FComponent::PENDING_ACTIVATE |
                                   FComponent::PENDING_DEACTIVATE | FComponent::ACTIVATED;
  if ((m_ComponentFlags & kState) != FComponent::kInitialFlags || !m_SelfActive || GetEntity() != owner)
    return false;
  m_ComponentFlags |= FComponent::SELF_ACTIVE | FComponent::PARENT_ENTITY_ACTIVE | FComponent::ACTIVATED;
  m_ReplSelfActive = true;
  SetLowLevelActiveInline(true);
  return true;
}

inline bool CComponent::TryDestroyWithCreatedOwner(const CEntity* owner) {
  constexpr std::uint32_t kState = FComponent::kActiveMask | FComponent::PENDING_ACTIVATE |
                                   FComponent::PENDING_DEACTIVATE | FComponent::ACTIVATED;
  if ((m_ComponentFlags & kState) != (FComponent::kActiveMask | FComponent::ACTIVATED) || GetEntity() != owner)
    return false;
  m_ComponentFlags &= ~(FComponent::SELF_ACTIVE | FComponent::PARENT_ENTITY_ACTIVE | FComponent::ACTIVATED);
  m_SelfActive = false;
  SetLowLevelActiveInline(false);
  return true;
}

}  // namespace cbs
