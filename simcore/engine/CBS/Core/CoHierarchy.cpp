#include "simcore/engine/CBS/Core/CoHierarchy.h"

#include <cmath>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Animations/CPose.h"
#include "simcore/engine/Animations/SInternalTransform.h"
#include "simcore/engine/CBS/Core/CCoHierarchyElementDef.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchyRepl.h"
#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"
#include "simcore/engine/CBS/Prefab/PrefabHierarchyComponent.h"
#include "simcore/engine/CBS/Replication/ICoReplicator.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_GEN_IMPLEMENT_COMPONENT(CoHierarchy, CoWorldXform::GetSTTI(), "CoHierarchy.gen", 1, rtti::gen::kMemComponents, true)
QE_GEN_IMPLEMENT_COMPONENT(CoHierarchyConstrained, CoHierarchy::GetSTTI(), "CoHierarchyConstrained.gen", 1,
                           rtti::gen::kMemComponents, true)

QE_GEN_IMPLEMENT_COMPONENT(CoHierarchyRepl, CoHierarchy::GetSTTI(), "CoHierarchyRepl.gen", 1, rtti::gen::kMemComponents,
                           true)

void CoHierarchy::RegisterSTTI(CRTTI*) {}
// Replicated classes carry class flag 0x10.
void CoHierarchyRepl::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(0x10); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoHierarchyConstrained::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_MEMBER_OFFSET(CoHierarchyConstrained, m_IsScaleFixed)),
                      "m_IsScaleFixed", "f:EDIT;e:EDIT;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_MEMBER_OFFSET(CoHierarchyConstrained, m_IsRotationFixed)),
                      "m_IsRotationFixed", "f:EDIT;e:EDIT;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop

CoHierarchy::CoHierarchy() { AnimEnableWorldXFormRestoring(true); }

CoHierarchy::~CoHierarchy() {
  // Normally OnDestroy or OnRelease has left the tree already; this covers a component
  // destroyed directly by its system.
  LeaveTree(GetHandle());
}

void CoHierarchy::LeaveTree(cbs::detail::Handle self) {
  for (CoHierarchy* child = m_FirstChild.Get(); child != nullptr;) {
    CoHierarchy* next = child->m_Next.Get();
    // A released component's handle is already cleared: its children's parent links then no
    // longer resolve, which names them just as well.
    const bool ours = self != cbs::detail::kNullHandle ? child->m_Parent.GetHandle() == self
                                                       : child->m_Parent.Get() == nullptr;
    if (!ours) break;
    child->m_Parent = nullptr;
    child->m_Prev = nullptr;
    child->m_Next = nullptr;
    child->m_ParentElementIdx = -1;
    child = next;
  }
  m_FirstChild = nullptr;
  if (!m_Parent.IsNull()) Unlink(m_Parent.Get());
}

mtx34 CoHierarchy::GetParentXform() const {
  const CoHierarchy* parent = m_Parent.Get();
  if (parent == nullptr) return mtx34::IDENTITY;
  return m_ParentElementIdx == -1 ? parent->GetWorldXform() : parent->GetWorldXformElement(m_ParentElementIdx);
}

vec3 CoHierarchy::PointWorldToLocal(const vec3& p) const {
  return GetInvWorldXform().transform_vector(p - GetWorldXform().get_translation());
}

void CoHierarchy::SetLocalXform(const mtx34& xform) {
  m_LocalXform = xform;
  WriteWorld(m_Parent.Get() != nullptr ? GetParentXform() * xform : xform);
  NotifyChildren(0x01);
}

void CoHierarchy::SetWorldXform(const mtx34& xform) {
  WriteWorld(xform);
  if (const CoHierarchy* parent = m_Parent.Get()) {
    // The element form even for -1: a skeleton parent answers its root then.
    m_LocalXform = parent->GetWorldXformElement(m_ParentElementIdx).get_inverted() * xform;
  } else {
    m_LocalXform = xform;
  }
  NotifyChildren(0x01);
}

void CoHierarchy::ParentXformChanged() {
  WriteWorld(GetParentXform() * m_LocalXform);
  NotifyChildren(0x01);
}

void CoHierarchy::NotifyChildren(unsigned char bits) const {
  if (m_ChildNotificationsPaused) {
    m_PendingChildNotifications |= bits;
    return;
  }
  for (CoHierarchy* child = m_FirstChild.Get(); child != nullptr;) {
    // A child's handler may move it elsewhere in the list; its next link is read afterwards,
    // as the list stands then.
    if ((bits & 0x01) != 0 || ((bits & 0x04) != 0 && child->m_ParentElementIdx != -1)) child->ParentXformChanged();
    child = child->m_Next.Get();
  }
}

void CoHierarchy::PauseChildNotifications(bool paused) {
  if (paused == m_ChildNotificationsPaused) return;
  m_ChildNotificationsPaused = paused;
  if (!paused && m_PendingChildNotifications != 0) NotifyChildren(m_PendingChildNotifications);
  m_PendingChildNotifications = 0;
}

bool CoHierarchy::IsAncestorOf(const CoHierarchy* other) const {
  if (other == nullptr || other->GetHandle() == cbs::detail::kNullHandle) return other == this;
  // Climbing from `other` meets this component exactly when `other` lies in its subtree (the
  // links form a tree); unlike a walk down it needs neither recursion nor the siblings.
  for (const CoHierarchy* h = other; h != nullptr; h = h->m_Parent.Get()) {
    if (h == this) return true;
  }
  return false;
}

bool CoHierarchy::AttachTo(cbs::CPointer<CoHierarchy> parent, bool keepWorld, int elementIdx) {
  CoHierarchy* live = parent.Get();
  if (live == nullptr || live == this || (parent == m_Parent && elementIdx == m_ParentElementIdx)) return false;
  const cbs::CPointer<CoHierarchy> self(this);
  if (self.IsNull()) {
    SC_LOG_ERROR("CoHierarchy: attach refused, the component is not in the pool and has no handle to be linked by");
    return false;
  }
  if (IsAncestorOf(live)) {
    // Attaching below an own descendant would close a loop that every walk would follow
    // forever.
    SC_LOG_ERROR("CoHierarchy: attach refused, the parent lies in the component's own subtree; left where it was");
    return false;
  }
  Detach(keepWorld, false);
  // A parent link that no longer resolves counts as absent: forget it with its neighbours.
  if (!m_Parent.IsNull()) Unlink(nullptr);
  if (CoHierarchy* first = live->m_FirstChild.Get()) {
    m_Next = live->m_FirstChild;
    first->m_Prev = self;
  }
  live->m_FirstChild = self;
  m_Parent = parent;
  m_ParentElementIdx = elementIdx;
  if (keepWorld) {
    const mtx34 world = GetWorldXform();
    SetWorldXform(world);
  } else {
    const mtx34 local = m_LocalXform;
    SetLocalXform(local);
  }
  return true;
}

void CoHierarchy::Unlink(CoHierarchy* parent) {
  CoHierarchy* prev = m_Prev.Get();
  CoHierarchy* next = m_Next.Get();
  if (prev != nullptr) {
    prev->m_Next = m_Next;
    if (next != nullptr) next->m_Prev = m_Prev;
  } else if (parent != nullptr &&
             (parent->m_FirstChild.GetHandle() == GetHandle() || parent->m_FirstChild.Get() == nullptr)) {
    // Only the list's head (or a head link gone stale) moves the parent's first child: a
    // component whose earlier neighbour went stale must not cut off the children in front.
    parent->m_FirstChild = next != nullptr ? m_Next : cbs::CPointer<CoHierarchy>();
    if (next != nullptr) next->m_Prev = nullptr;
  } else if (next != nullptr) {
    next->m_Prev = nullptr;
  }
  m_Parent = nullptr;
  m_Prev = nullptr;
  m_Next = nullptr;
  m_ParentElementIdx = -1;
}

void CoHierarchy::Detach(bool keepWorld, bool noUpdate) {
  CoHierarchy* parent = m_Parent.Get();
  if (parent == nullptr) return;
  const mtx34 world = GetWorldXform();
  Unlink(parent);
  if (noUpdate) return;
  if (keepWorld) {
    SetWorldXform(world);
  } else {
    const mtx34 local = m_LocalXform;
    SetLocalXform(local);
  }
}

void CoHierarchy::OnDestroy(cbs::contracts::ApiComponentOnDestroy tag) {
  for (CoHierarchy* child = m_FirstChild.Get(); child != nullptr;) {
    CoHierarchy* next = child->m_Next.Get();
    const cbs::CEntity* entity = child->GetEntity();
    if (entity == nullptr || !entity->IsDestroyingOrDestroyed()) child->Detach(true, false);
    child = next;
  }
  if (const CoHierarchy* parent = m_Parent.Get()) {
    const cbs::CEntity* parentEntity = parent->GetEntity();
    if (parentEntity == nullptr || !parentEntity->IsDestroyingOrDestroyed()) Detach(false, true);
  }
  CoWorldXform::OnDestroy(tag);
}

void CoHierarchy::OnRelease(cbs::contracts::ApiComponentOnRelease tag) {
  LeaveTree(GetHandle());
  CoWorldXform::OnRelease(tag);
}

void CoHierarchy::OnResolveHierarchy(cbs::contracts::ApiComponentOnResolveHierarchy tag) {
  CoWorldXform::OnResolveHierarchy(tag);
  const auto* element = dynamic_cast<const cbs::PrefabHierarchyComponent*>(GetPrefabElement());
  if (element == nullptr || element->GetParentComponent() == 0) return;
  const cbs::CEntity* entity = GetEntity();
  if (entity == nullptr) return;
  auto* parent = dynamic_cast<CoHierarchy*>(entity->FindComponent(element->GetParentComponent()));
  if (parent == nullptr || parent == this) return;
  // A named element of a skeleton parent: its bone (whatever index the skeleton answers,
  // -1 for an unknown name included).
  int elementIdx = -1;
  if (!element->GetElementName().empty()) {
    if (const auto* skeleton = dynamic_cast<const ICoSkeleton*>(parent))
      elementIdx = static_cast<const res::ISkeleton*>(skeleton)->FindElement(element->GetElementName().c_str());
  }
  AttachTo(cbs::CPointer<CoHierarchy>(parent), false, elementIdx);
}

// --- Section: pose element

const Anim::IElementDef* CoHierarchy::AnimGetElementDef() const { return &CCoHierarchyElementDef::Get(); }

std::pair<const Anim::CPoseElement*, std::uint32_t> CoHierarchy::AnimGetParentBone(std::uint32_t,
                                                                                   Anim::CPose* pose) const {
  constexpr std::pair<const Anim::CPoseElement*, std::uint32_t> kNoParent{nullptr, 0xFFFFFFFFu};
  const CoHierarchy* parent = m_Parent.Get();
  if (parent == nullptr) return kNoParent;
  if (m_ParentElementIdx >= 0) {
    const auto* skeleton = dynamic_cast<const ICoSkeleton*>(parent);
    const auto* element =
        skeleton != nullptr ? dynamic_cast<const Anim::CPoseElement*>(skeleton->AnimGetSkeletonPoseElement()) : nullptr;
    if (element != nullptr && element->IsInPose(pose))
      return {element, static_cast<std::uint32_t>(m_ParentElementIdx)};
    return kNoParent;
  }
  const Anim::CPoseElement* whole = parent;
  if (whole->IsInPose(pose)) return {whole, 0};
  return kNoParent;
}

void CoHierarchy::AnimGetReferenceTransform(std::uint32_t, std::uint32_t, Anim::SInternalTransform* out) const {
  Anim::STransformFromMatrix(GetLocalXform(), out);
}

bool CoHierarchy::AnimRecordWorldXForm(mtx34& out) const {
  out = GetWorldXform();
  return true;
}

void CoHierarchy::AnimRestoreWorldXForm(const mtx34& xform) { SetWorldXform(xform); }

// --- Section: constrained

namespace {

vec3 HierarchyAxisLengths(const mtx34& m) {
  return {m.get_column(0).Length(), m.get_column(1).Length(), m.get_column(2).Length()};
}

vec3 HierarchyUnitAxis(const vec3& axis) {
  const float len = axis.Length();
  return len > 0.f ? axis * (1.f / len) : axis;
}

}  // namespace

mtx34 CoHierarchyConstrained::Constrain(const mtx34& world) const {
  mtx34 w = world;
  if (m_IsRotationFixed) {
    mtx34 r(HierarchyUnitAxis(m_LocalXform.get_column(0)), HierarchyUnitAxis(m_LocalXform.get_column(1)),
            HierarchyUnitAxis(m_LocalXform.get_column(2)), vec3(0.f, 0.f, 0.f));
    const vec3 len = HierarchyAxisLengths(w);
    const mtx34 scale({len.x, 0.f, 0.f}, {0.f, len.y, 0.f}, {0.f, 0.f, len.z}, w.get_translation());
    w = scale * r;
  }
  if (m_IsScaleFixed) {
    const vec3 len = HierarchyAxisLengths(m_LocalXform);
    w.set_column(0, HierarchyUnitAxis(w.get_column(0)) * len.x);
    w.set_column(1, HierarchyUnitAxis(w.get_column(1)) * len.y);
    w.set_column(2, HierarchyUnitAxis(w.get_column(2)) * len.z);
  }
  return w;
}

void CoHierarchyConstrained::SetLocalXform(const mtx34& xform) {
  m_LocalXform = xform;
  WriteWorld(m_Parent.Get() != nullptr ? Constrain(GetParentXform() * xform) : xform);
  NotifyChildren(0x01);
}

void CoHierarchyConstrained::ParentXformChanged() {
  WriteWorld(Constrain(GetParentXform() * m_LocalXform));
  NotifyChildren(0x01);
}

// --- Section: replicated

void CoHierarchyRepl::OnActivate(cbs::contracts::ApiComponentOnActivate tag) {
  CoHierarchy::OnActivate(tag);
  if (cbs::CEntity* entity = GetEntity()) entity->ClearEntityFlags(cbs::FEntity::STATIC, true);
}

void CoHierarchyRepl::OnWorldXformChanged() {
  CoHierarchy::OnWorldXformChanged();
  const cbs::CEntity* entity = GetEntity();
  if (auto* replicator = entity != nullptr ? dynamic_cast<ICoReplicator*>(entity->GetReplicator()) : nullptr)
    replicator->OnReplicatedStateChanged();
}
