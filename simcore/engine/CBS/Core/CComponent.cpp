#include "simcore/engine/CBS/Core/CComponent.h"

#include <string>

#include "simcore/engine/Rtti/CRTTIEnumeration.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/Detail/LifecycleInline.h"
#include "simcore/engine/Levels/ILevel.h"

namespace cbs {

bool CComponent::IsCreated() const {
  const CEntity* entity = GetEntity();
  return entity == nullptr || entity->GetActivityState() >= EActivityState::PostCreated;
}

ICoWorldXform* CComponent::GetXformComponent() {
  CEntity* entity = GetEntity();
  return entity != nullptr ? entity->GetRootXform() : nullptr;
}

const ICoWorldXform* CComponent::GetXformComponent() const {
  const CEntity* entity = GetEntity();
  return entity != nullptr ? entity->GetRootXform() : nullptr;
}

CEntity* CComponent::FindEntityByNetPointer(const SRttiNetPointer& pointer) const {
  const ILevel* level = GetILevel();
  return level != nullptr ? level->ReplFindEntity(pointer.m_Id, pointer.m_Idx) : nullptr;
}

IGSObject* CComponent::FindObjectByNetPointer(const SRttiNetPointer& pointer) const {
  const ILevel* level = GetILevel();
  return level != nullptr ? level->ReplFindGameObject(pointer.m_Id, pointer.m_Idx) : nullptr;
}

CRTTIObject* CComponent::FindRTTIObjectByNetPointer(const SRttiNetPointer& pointer) const {
  const ILevel* level = GetILevel();
  return level != nullptr ? level->ReplFindObject(pointer.m_Id, pointer.m_Idx) : nullptr;
}

std::uint32_t CComponent::GetLevelNetId() const {
  const ILevel* level = GetILevel();
  return level != nullptr ? level->ReplGetLevelId() : 0u;
}

SRttiNetPointer CComponent::GetNetPointer() const {
  const CEntity* entity = GetEntity();
  return entity != nullptr ? entity->GetNetPointer() : SRttiNetPointer();
}

bool CComponent::IsActive() const {
  return AllActive(m_ComponentFlags) && (m_ComponentFlags & FComponent::PENDING_ACTIVATE) == 0;
}

void CComponent::SetFlags(std::uint32_t bits, bool created) {
  const std::uint32_t old = m_ComponentFlags;
  m_ComponentFlags |= bits;
  if (bits & FComponent::SELF_ACTIVE) m_SelfActive = true;
  if (!AllActive(m_ComponentFlags)) return;
  if (!AllActive(old))
    ApplyActivate(created);
  else if (created && (m_ComponentFlags & FComponent::PENDING_ACTIVATE))
    ApplyActivate(created);
}

void CComponent::ClearFlags(std::uint32_t bits, bool created) {
  const std::uint32_t old = m_ComponentFlags;
  m_ComponentFlags &= ~bits;
  if (bits & FComponent::SELF_ACTIVE) m_SelfActive = false;
  if (AllActive(old) && !AllActive(m_ComponentFlags)) ApplyDeactivate(created);
}

void CComponent::ActivateInternal(bool created) {
  m_SelfActive = true;
  std::uint32_t bits = FComponent::SELF_ACTIVE;
  if (GetEntity() == nullptr) bits |= FComponent::PARENT_ENTITY_ACTIVE;
  SetFlags(bits, created);
}

void CComponent::DeactivateInternal(bool created) {
  m_SelfActive = false;
  ClearFlags(FComponent::SELF_ACTIVE, created);
}

void CComponent::ActivateByParent(bool created) { SetFlags(FComponent::PARENT_ENTITY_ACTIVE, created); }

void CComponent::DeactivateByParent(bool created) { ClearFlags(FComponent::PARENT_ENTITY_ACTIVE, created); }

void CComponent::ApplyActivate(bool created) {
  if (created) {
    if (m_ComponentFlags & FComponent::PENDING_DEACTIVATE) {
      ClearPlain(FComponent::PENDING_DEACTIVATE);
      SetLowLevelActiveInline(false);
      if (m_ComponentFlags & FComponent::ACTIVATED) {
        ClearPlain(FComponent::ACTIVATED);
        OnDeactivate();
      }
    }
    ClearPlain(FComponent::PENDING_ACTIVATE);
    SetLowLevelActiveInline(true);
    if ((m_ComponentFlags & FComponent::ACTIVATED) == 0) {
      SetPlain(FComponent::ACTIVATED);
      OnActivate();
    }
    return;
  }
  if (m_ComponentFlags & FComponent::PENDING_DEACTIVATE) {
    ClearPlain(FComponent::PENDING_DEACTIVATE);
    return;
  }
  // Through the set rule: a component that is in fact created by now activates at once.
  SetFlags(FComponent::PENDING_ACTIVATE, IsCreated());
}

void CComponent::ApplyDeactivate(bool created) {
  if (created) {
    if (m_ComponentFlags & FComponent::PENDING_ACTIVATE) {
      ClearPlain(FComponent::PENDING_ACTIVATE);
      SetLowLevelActiveInline(true);
      if ((m_ComponentFlags & FComponent::ACTIVATED) == 0) {
        SetPlain(FComponent::ACTIVATED);
        OnActivate();
      }
    }
    SetLowLevelActiveInline(false);
    if (m_ComponentFlags & FComponent::ACTIVATED) {
      ClearPlain(FComponent::ACTIVATED);
      OnDeactivate();
    }
    ClearPlain(FComponent::PENDING_DEACTIVATE);
    return;
  }
  if (m_ComponentFlags & FComponent::PENDING_ACTIVATE) {
    ClearPlain(FComponent::PENDING_ACTIVATE);
    return;
  }
  SetPlain(FComponent::PENDING_DEACTIVATE);
}

void CComponent::CallPendingActivationHandlers(bool) {
  if (m_ComponentFlags & FComponent::PENDING_ACTIVATE) {
    ClearPlain(FComponent::PENDING_ACTIVATE);
    SetLowLevelActiveInline(true);
    SetPlain(FComponent::ACTIVATED);
    OnActivate();
  }
  if (m_ComponentFlags & FComponent::PENDING_DEACTIVATE) {
    ClearPlain(FComponent::PENDING_DEACTIVATE);
    SetLowLevelActiveInline(false);
    ClearPlain(FComponent::ACTIVATED);
    OnDeactivate();
  }
}

void CComponent::OnPreCreate(contracts::ApiComponentOnPreCreate) {
  const CEntity* entity = GetEntity();
  if (entity != nullptr && entity->IsActive()) {
    const bool wasActive = AllActive(m_ComponentFlags);
    m_ComponentFlags |= FComponent::PARENT_ENTITY_ACTIVE;
    if (!wasActive && AllActive(m_ComponentFlags)) ApplyActivate(false);
  }
  if (m_SelfActive) {
    const bool wasActive = AllActive(m_ComponentFlags);
    m_ComponentFlags |= FComponent::SELF_ACTIVE;
    if (entity == nullptr) m_ComponentFlags |= FComponent::PARENT_ENTITY_ACTIVE;
    if (!wasActive && AllActive(m_ComponentFlags)) ApplyActivate(false);
  }
}

void CComponent::OnPostCreate(contracts::ApiComponentOnPostCreate) { m_ReplSelfActive = m_SelfActive; }

void CComponent::OnConstructObject(contracts::ApiComponentOnConstructObject tag) {
  m_This.SetValue(CPointer<CBaseObject>(GetHandle()));
  CComponentBase::OnConstructObject(tag);
}

kvl::string_base<char> CComponent::GetDebugDescription() const {
  kvl::string_base<char> text = CComponentBase::GetDebugDescription();
  std::string names;
  const auto& flags = FComponent::GetRTTI();
  for (unsigned bit = 0; bit < 32; ++bit) {
    const std::uint32_t mask = 1u << bit;
    if ((m_ComponentFlags & mask) == 0) continue;
    // Bits the enumeration does not name (bit 3, 0x800, ...) are left out.
    const auto name = flags.FindNameByValue(mask);
    if (!name) continue;
    names.append(name->c_str(), name->length());
    names.push_back(' ');
  }
  const std::string line = names.empty() ? std::string("Flags: NONE\n") : "Flags: " + names + "\n";
  text.append(line.c_str(), static_cast<std::uint32_t>(line.size()));
  // Diagnostic only: a pending activation or a bug in the activation steps shows up here.
  if (AllActive(m_ComponentFlags) != GetLowLevelActive()) text.append("Active and low level active mismatch!");
  return text;
}

void CComponent::OnReplicationResolve(Replication::EFeature) {
  // Bit 0x800 has no name; a component carrying it keeps its own activity.
  constexpr std::uint32_t kKeepsOwnActivity = 0x800u;
  if ((m_ComponentFlags & kKeepsOwnActivity) != 0 || m_ReplSelfActive == m_SelfActive) return;
  if (m_ReplSelfActive)
    SetFlags(FComponent::SELF_ACTIVE, true);
  else
    ClearFlags(FComponent::SELF_ACTIVE, true);
}

void CComponent::OnDestroy(contracts::ApiComponentOnDestroy) {
  DeactivateInternal(IsCreated());
  SetLowLevelActiveInline(false);
}

void CComponent::OnRelease(contracts::ApiComponentOnRelease) {
  // A released component must never be called again by its system. Unregistered while
  // still alive: the call manager ignores requests about dead components.
  if (WasRegistered()) GetSystem().GetSystemCallManager().UnregisterCalls(this);
  ClearFlags(FComponent::IS_ALIVE, IsCreated());
}

}  // namespace cbs

// Small components (up to 8 bytes of their own) keep one 64-byte pool stride; the per-frame
// walks are bound by the bytes they touch.
static_assert(sizeof(cbs::CComponent) <= 56, "the component base grew past 56 bytes");
