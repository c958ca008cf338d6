// Animation registration, the per-frame update decision and the animation level of detail
// of model objects.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/basekit/math/frustum.h"
#include "rendercore/Renderer/CBaseCamera.h"
#include "simcore/engine/Animations/AnimBankContainer.h"
#include "simcore/engine/Animations/AnimBind.h"
#include "simcore/engine/Animations/AnimBindRegistry.h"
#include "simcore/engine/Animations/AnimEventInfo.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Animations/IAnimAction.h"
#include "simcore/engine/Animations/IAnimBind.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CVariable.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/GameScript/CTimeHandlerManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/Scene/CMeshElement.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"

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


// --- Section: binding and sequence bank

namespace {
// Every AnimInit of the process runs under it: bank opening is not re-entrant.
std::mutex g_MoAnimInitLock;
}  // namespace

bool CModelObject::AnimInit(kvl::string_const<char> bank, kvl::string_const<char> second) {
  std::lock_guard<std::mutex> guard(g_MoAnimInitLock);
  m_AnimTimeDelta = 0.f;
  m_AnimLod = 0;
  Anim::CBankOwner owner("ModelObject");
  Anim::CAnimFileManager& files = Anim::CAnimFileManager::Instance();
  if (files.IsValidSequenceBank(bank.c_str())) {
    Anim::CLegacySequenceBank* opened = files.OpenSequenceBank_Legacy(bank.c_str(), second.c_str(), false);
    if (opened && opened->GetBankContainer()) {
      // The object holds one user of one bank at a time.
      if (m_SequenceBank) files.CloseSequenceBank_Legacy(m_SequenceBank);
      m_SequenceBank = opened->GetBankContainer();
    } else if (opened) {
      files.CloseSequenceBank_Legacy(opened->GetBankContainer());
    }
  }
  if (!m_SequenceBank) return false;
  const CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  if (m_AnimBind) Anim::CAnimBindRegistry::Instance().Remove(m_AnimBindClass, m_AnimBind.get());
  m_AnimBind = std::make_unique<AnimBind>(mesh ? mesh->GetMeshFile() : nullptr, m_SequenceBank, this);
  m_AnimBindClass = GetRTTI();
  Anim::CAnimBindRegistry::Instance().Add(m_AnimBindClass, m_AnimBind.get());
  if (GetFlags() & COFlags::CREATE_DEFAULT_ANIM_SLOT) m_AnimBind->CreateDefaultSlot();
  return true;
}

bool CModelObject::AnimReInit(const kvl::string_base<char>& bank) {
  AnimShutdown();
  const CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  if (!mesh || !mesh->GetMeshFile()) return true;
  const char* name = bank.length() ? bank.c_str() : mesh->GetMeshFile()->GetSequenceBankName().c_str();
  return AnimInit(name, "");
}

void CModelObject::SetAnimBind(std::unique_ptr<IAnimBind> bind) {
  if (m_AnimBind) Anim::CAnimBindRegistry::Instance().Remove(m_AnimBindClass, m_AnimBind.get());
  m_AnimBind = std::move(bind);
  m_AnimBindClass = nullptr;
}

void CModelObject::AnimShutdown() {
  if (m_AnimBind) {
    Anim::CAnimBindRegistry::Instance().Remove(m_AnimBindClass, m_AnimBind.get());
    m_AnimBind.reset();
    m_AnimBindClass = nullptr;
    if (!IsDestroyingOrDestroyed() && m_ModelScript) m_ModelScript->OnAnimShutdown();
  }
  if (m_SequenceBank) {
    Anim::CAnimFileManager::Instance().CloseSequenceBank_Legacy(m_SequenceBank);
    m_SequenceBank = nullptr;
  }
}

void CModelObject::AnimGetAnimNames(std::map<kvl::string_base<char>, TAnimId>& out) const {
  out.clear();
  if (!m_SequenceBank) return;
  const auto& anims = m_SequenceBank->GetAnims();
  for (std::size_t i = 0; i < anims.size(); ++i)
    out.emplace(kvl::string_base<char>(anims[i].m_Name.c_str()), TAnimId{static_cast<std::uint32_t>(i)});
}

void CModelObject::AnimGetAnimNames(std::vector<kvl::string_base<char>>& out) const {
  out.clear();
  if (!m_SequenceBank) return;
  for (const AnimBankContainer::SAnim& a : m_SequenceBank->GetAnims()) out.emplace_back(a.m_Name.c_str());
}

kvl::string_base<char> CModelObject::AnimGetFileName(const kvl::string_base<char>& anim) const {
  const AnimBankContainer::SAnim* a = m_SequenceBank ? m_SequenceBank->GetAnim(m_SequenceBank->FindAnim(anim.c_str())) : nullptr;
  return a ? kvl::string_base<char>(a->m_FileName.c_str()) : kvl::string_base<char>();
}

// --- Section: actions and events

void CModelObject::ExecuteAnimActions(int actionKey, int param, TAnimId anim, const void* instance, unsigned extra) {
  const AnimBankContainer::ActionList* actions = m_SequenceBank ? m_SequenceBank->FindActions(actionKey) : nullptr;
  if (!actions) return;
  CAnimActionObjectAdapter target(ToIGSObject());
  const ActionInstanceIdentifier id(instance);
  for (const auto& entry : *actions)
    if (entry.second) entry.second->Execute(target, param, anim, id, extra);
}

void CModelObject::StopAnimAction(int actionKey, TAnimId anim, const void* instance, float blend) {
  const AnimBankContainer::ActionList* actions = m_SequenceBank ? m_SequenceBank->FindActions(actionKey) : nullptr;
  if (!actions) return;
  CAnimActionObjectAdapter target(ToIGSObject());
  const ActionInstanceIdentifier id(instance);
  for (const auto& entry : *actions)
    if (entry.second) entry.second->Stop(target, anim, id, blend);
}

void CModelObject::SendAnimEvents(std::span<const AnimEventInfo> events) {
  if (!m_ModelScript) return;
  for (const AnimEventInfo& e : events) {
    if (e.m_Type == AnimEventInfo::kStopActions) {
      StopAnimAction(e.m_ActionKey, e.m_AnimId, e.m_Instance, e.m_Blend);
      continue;
    }
    m_ModelScript->OnAnimEvent(e);
    if (e.m_Type == AnimEventInfo::kExecuteActions)
      ExecuteAnimActions(e.m_ActionKey, e.m_Param, e.m_AnimId, e.m_Instance, e.m_Extra);
  }
}

// --- Section: owner queries

std::uint8_t CModelObject::GetAnimLod(unsigned element) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || !mesh->GetMeshFile() || element >= mesh->GetNumElements()) return 0;
  return static_cast<std::uint8_t>((mesh->GetElementAttributes(element) >> 12) & 0x7u);
}

mtx34* CModelObject::GetAnimLocalMatricesConteiner() {
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  return mesh && mesh->GetNumElements() ? mesh->GetPool().GetLocalMatrices() : nullptr;
}

bool CModelObject::IsAnimUpdateEnabled(unsigned element) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && element < mesh->GetNumElements() && !(mesh->GetElementFlags(element) & 0x4000000u);
}

const char* CModelObject::Debug_GetName() const { return GetRTTI()->GetClassNameA(); }

void CModelObject::ForceUpdateAnimations() {
  if (!m_AnimBind || !m_AnimBind->HasPlayer()) return;
  PreUpdateAnim();
  AnimUpdate_PreUpdateAnimPhase2_msafe();
  m_AnimBind->CompleteUpdate(0.f);
}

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

CVariable& CModelObject::GetUpdateObjectCounter() {
  // Registered once, on the "Simulation" page beside the other time-handler counters; a
  // counter someone registered there first is shared rather than duplicated.
  static CVariable* const s_Counter = [] {
    CEngineConsole* console = CEngineConsole::Instance();
    if (CVariable* existing = console->FindVariable("Simulation", "UpdateObject count")) return existing;
    const CEngineConsole::PageScope scope = console->FindOrAddPage("Simulation", 0);
    auto* counter = new CVariable();
    counter->Init("UpdateObject count", EVariable_Int, "0", true, true, false);
    counter->SetWarningAllPlatforms(800.f, true);
    console->SetCurrentPage(&scope.m_Previous);
    return counter;
  }();
  return *s_Counter;
}

void CModelObject::UpdateAnimations(CTimeHandlerManager& handlers, float now, std::vector<CModelObject*>& full,
                                    std::vector<CModelObject*>& updateOnly) {
  GetUpdateObjectCounter() += static_cast<int>(handlers.GetAnimUpdateListSize());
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
  m_AnimLod = 0xFF;
  m_AnimLod = AnimCalculateLod(GetLevel() ? GetLevel()->GetCurrentCamera() : nullptr);
}

std::uint8_t CModelObject::AnimCalculateLod(const CBaseCamera* camera) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!camera || !mesh || !mesh->GetMeshFile()) return 3;
  const mtx34& world = const_cast<CModelObject*>(this)->GetWorldXform();
  const extents& local = mesh->GetExtents();
  const std::vector<vec4>& planes = camera->GetFrustumPlanes();
  const bool inFrustum = CullExtentsToFrustum(local, world, planes.data(), static_cast<unsigned>(planes.size())) != 0;
  const float* vis = mesh->GetMeshFile()->GetVisibilityParams();
  return ComputeAnimLod(inFrustum, local, world, camera->GetPosition(), camera->GetLodDistanceScale2(), vis + 4,
                        mesh->GetForcedLod());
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

void CModelObject::AnimUpdate(CMeshElement* element) {
  if (!HasMeshElement(element)) return;
  AnimUpdate(static_cast<unsigned>(element - GetElements()));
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
