// Animation registration, the per-frame update decision and the animation level of detail
// of model objects.
#include <algorithm>
#include <cmath>

#include "simcore/engine/Animations/IAnimBind.h"
#include "simcore/engine/GameScript/CTimeHandlerManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CModelObject.h"

namespace {

// The time delta of a full update in which no apply time passed: never 0, so the phases
// can tell "updated with no time" from "not updated".
constexpr float kMoSmallestDelta = 1.1754944e-38f;
constexpr std::uint8_t kMoFrozenLod = 4;

struct MoUpdateLists {
  float m_Now;
  std::vector<CModelObject*>* m_Full;
  std::vector<CModelObject*>* m_UpdateOnly;
};

void MoUpdateOne(CGSObject* object, void* user) {
  auto* lists = static_cast<MoUpdateLists*>(user);
  if (auto* model = dynamic_cast<CModelObject*>(object)) model->AnimUpdateStep(lists->m_Now, *lists->m_Full, *lists->m_UpdateOnly);
}

}  // namespace

void CModelObject::SetAnimBind(std::unique_ptr<IAnimBind> bind) { m_AnimBind = std::move(bind); }

void CModelObject::AnimShutdown() { m_AnimBind.reset(); }

void CModelObject::AnimRegisterUpdate() {
  if ((GetGSOFlags() & gso::kInAnimUpdateList) || IsDestroyed() || !GetLevel()) return;
  GetLevel()->GetTimeHandlerManager().AddAnimUpdateObject(this);
  if (m_AnimBind) {
    m_AnimTimeDelta = 0.f;
    SetLastUpdateNow();
  }
}

void CModelObject::AnimUnregisterUpdate() {
  if ((GetGSOFlags() & gso::kInAnimUpdateList) && GetLevel())
    GetLevel()->GetTimeHandlerManager().RemoveAnimUpdateObject(this, gso::kInAnimUpdateList);
  m_AnimTimeDelta = 0.f;
  if (m_AnimBind) m_AnimBind->ClearPendingApply();
}

void CModelObject::AnimUpdateStep(float now, std::vector<CModelObject*>& full, std::vector<CModelObject*>& updateOnly) {
  if (!m_AnimBind) return;
  if (GetFlags() & COFlags::NO_ANIMATION) {
    AnimUnregisterUpdate();
    return;
  }
  if (!m_AnimBind->IsActive() && m_AnimBind->UnregistersWhenIdle()) {
    AnimUnregisterUpdate();
    return;
  }
  m_AnimTimeDelta = 0.f;
  const float dA = std::max(now - GetLastAnimApplyTime(), 0.f);
  const float dU = now - GetLastAnimUpdateTime();
  const bool wants = m_AnimBind->WantsUpdate();
  const bool frozen = m_ForcedAnimLod == kMoFrozenLod;
  if (wants || (dU > 0.f && !frozen && dA > 0.f && ShouldApplyAnim())) {
    m_AnimBind->SetFrameTime(dU);
    AnimCalculateLod();
    m_AnimTimeDelta = dA > 0.f ? dA : kMoSmallestDelta;
    full.push_back(this);
    SetLastAnimApplyTime(now);
    SetLastAnimUpdateTime(now);
  } else if (dU > 0.f && !frozen && (dA <= 0.f || !ShouldApplyAnim())) {
    m_AnimBind->SetFrameTime(dU);
    updateOnly.push_back(this);
    SetLastAnimUpdateTime(now);
  }
}

void CModelObject::UpdateAnimations(CTimeHandlerManager& handlers, float now, std::vector<CModelObject*>& full,
                                    std::vector<CModelObject*>& updateOnly) {
  MoUpdateLists lists{now, &full, &updateOnly};
  handlers.UpdateAnimations(&MoUpdateOne, &lists);
}

std::uint8_t CModelObject::ComputeAnimLod(bool inFrustum, const extents& local, const mtx34& world,
                                          const vec3& cameraPos, float distanceScale2, const float thresholds[4],
                                          std::uint8_t meshForcedLod) {
  if (!inFrustum) return 3;
  const vec3 centre = world.transform_point(local.center());
  const float d2 = (centre - cameraPos).LengthSq() * distanceScale2;
  const float r2 = (local.max - local.min).LengthSq() * 0.25f;
  // Squared distance from the bounding sphere; one square root in all.
  const float dist2 = d2 > r2 ? r2 + d2 - 2.f * std::sqrt(r2 * d2) : 0.f;
  if (dist2 > thresholds[3]) return 3;
  if (meshForcedLod != 0xFF) return meshForcedLod;
  std::uint8_t lod = 0;
  while (lod < 4 && dist2 >= thresholds[lod]) ++lod;
  return lod;
}

void CModelObject::AnimCalculateLod() {
  if (m_ForcedAnimLod != 0xFF) {
    m_AnimLod = m_ForcedAnimLod;
    return;
  }
  // Without a camera of the level the model counts as culled.
  m_AnimLod = 3;
}

// --- Section: update phases

namespace {
constexpr std::uint32_t kMoElementKeepLocal = 0x10000u;
constexpr std::uint32_t kMoElementAnimDisabled = 0x4000000u;
}  // namespace

void CModelObject::PreUpdateAnim() {
  CHierarchyElement* own = GetHierarchyElement();
  own->GetLocalMatrix();
  own->UpdateWorldFromLocal();
  std::vector<CControlObject*> children;
  GetChildren(children);
  for (CControlObject* child : children) child->GetHierarchyElement()->GetLocalMatrix();
}

void CModelObject::PreUpdateAnimPhase2() {
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  if (!mesh || mesh->GetNumElements() == 0) return;
  const_cast<CHierarchyElementPool&>(mesh->GetPool()).QueueForSynchronization();
  for (std::uint32_t n = mesh->GetNumElements(); n-- > 0;) {
    CHierarchyElement* e = mesh->GetHElement(n);
    if (!m_AnimBind || !m_AnimBind->AnimatesElement(n)) e->GetLocalMatrix();
    std::uint8_t& flags = e->FlagsRef();
    flags = static_cast<std::uint8_t>((flags & ~CHierarchyElement::kLocalStale) | CHierarchyElement::kInvalidated);
  }
}

void CModelObject::PostUpdateAnim() {
  OnObjectMoved(4, FOnObjectMovedPropagate::ALL);
  std::vector<CControlObject*> children;
  GetChildren(children);
  for (CControlObject* child : children) child->GetHierarchyElement()->InvalidateSubtree();
}

void CModelObject::AnimUpdate(unsigned i) {
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  if (!mesh || i >= mesh->GetNumElements() || !m_AnimBind) return;
  const std::uint32_t flags = mesh->GetElementFlags(i);
  if (flags & kMoElementAnimDisabled) return;
  CHierarchyElement* e = mesh->GetHElement(i);
  mtx34 local = e->GetLocalMatrix();
  m_AnimBind->ApplyToElement(i, local);
  if (flags & kMoElementKeepLocal) return;
  e->InvalidateSubtree();
  e->LocalRef() = local;
}

void CModelObject::EnableAnimUpdate(unsigned i) {
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  if (!mesh || i >= mesh->GetNumElements()) return;
  mesh->SetElementFlags(i, mesh->GetElementFlags(i) & ~kMoElementAnimDisabled);
  if (m_AnimBind) m_AnimBind->SetElementAnimated(i, true);
}

void CModelObject::DisableAnimUpdate(unsigned i) {
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  if (!mesh || i >= mesh->GetNumElements()) return;
  mesh->SetElementFlags(i, mesh->GetElementFlags(i) | kMoElementAnimDisabled);
  if (m_AnimBind) m_AnimBind->SetElementAnimated(i, false);
}

void CModelObject::UnlockAnimationUpdateAbility(bool& wasUnlocked, std::vector<bool>& elementStates) {
  wasUnlocked = !(GetFlags() & COFlags::NO_ANIMATION);
  ClearFlag(COFlags::NO_ANIMATION);
  const int count = GetNumElements();
  elementStates.assign(static_cast<std::size_t>(count), true);
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  for (int i = 0; i < count; ++i) {
    elementStates[static_cast<std::size_t>(i)] = !(mesh->GetElementFlags(static_cast<unsigned>(i)) & kMoElementAnimDisabled);
    EnableAnimUpdate(static_cast<unsigned>(i));
  }
}

void CModelObject::RestoreAnimationUpdateAbility(const bool& wasUnlocked, const std::vector<bool>& elementStates) {
  if (wasUnlocked)
    ClearFlag(COFlags::NO_ANIMATION);
  else
    SetFlag(COFlags::NO_ANIMATION);
  for (std::size_t i = 0; i < elementStates.size(); ++i) {
    if (elementStates[i])
      EnableAnimUpdate(static_cast<unsigned>(i));
    else
      DisableAnimUpdate(static_cast<unsigned>(i));
  }
}
