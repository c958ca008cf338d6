#include "simcore/engine/CBS/Core/CoHierarchy.h"

#include <cmath>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchyRepl.h"
#include "simcore/engine/CBS/Prefab/PrefabHierarchyComponent.h"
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

CoHierarchy::~CoHierarchy() {
  // Normally OnDestroy has left the tree already; this keeps neighbours from holding a
  // dangling link when a component is torn down without it.
  for (CoHierarchy* child = m_FirstChild; child != nullptr;) {
    CoHierarchy* next = child->m_Next;
    child->m_Parent = nullptr;
    child->m_Prev = nullptr;
    child->m_Next = nullptr;
    child->m_ParentElementIdx = -1;
    child = next;
  }
  m_FirstChild = nullptr;
  if (m_Parent != nullptr) Unlink();
}

mtx34 CoHierarchy::GetParentXform() const {
  if (m_Parent == nullptr) return mtx34::IDENTITY;
  return m_ParentElementIdx == -1 ? m_Parent->GetWorldXform() : m_Parent->GetWorldXformElement(m_ParentElementIdx);
}

vec3 CoHierarchy::PointWorldToLocal(const vec3& p) const {
  return GetInvWorldXform().transform_vector(p - GetWorldXform().get_translation());
}

void CoHierarchy::SetLocalXform(const mtx34& xform) {
  m_LocalXform = xform;
  WriteWorld(m_Parent != nullptr ? GetParentXform() * xform : xform);
  NotifyChildren(0x01);
}

void CoHierarchy::SetWorldXform(const mtx34& xform) {
  WriteWorld(xform);
  if (m_Parent != nullptr) {
    // The element form even for -1: a skeleton parent answers its root then.
    m_LocalXform = m_Parent->GetWorldXformElement(m_ParentElementIdx).get_inverted() * xform;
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
  for (CoHierarchy* child = m_FirstChild; child != nullptr;) {
    // A child's handler may move it elsewhere in the list; its next link is read afterwards,
    // as the list stands then.
    if ((bits & 0x01) != 0 || ((bits & 0x04) != 0 && child->m_ParentElementIdx != -1)) child->ParentXformChanged();
    child = child->m_Next;
  }
}

void CoHierarchy::PauseChildNotifications(bool paused) {
  if (paused == m_ChildNotificationsPaused) return;
  m_ChildNotificationsPaused = paused;
  if (!paused && m_PendingChildNotifications != 0) NotifyChildren(m_PendingChildNotifications);
  m_PendingChildNotifications = 0;
}

bool CoHierarchy::IsAncestorOf(const CoHierarchy* other) const {
  if (other == nullptr) return false;
  if (other == this) return true;
  for (const CoHierarchy* child = m_FirstChild; child != nullptr; child = child->m_Next) {
    if (child->IsAncestorOf(other)) return true;
  }
  return false;
}

bool CoHierarchy::AttachTo(CoHierarchy* parent, bool keepWorld, int elementIdx) {
  if (parent == nullptr || parent == this || (parent == m_Parent && elementIdx == m_ParentElementIdx)) return false;
  if (IsAncestorOf(parent)) {
    // Attaching below an own descendant would close a loop that every walk would follow
    // forever.
    SC_LOG_ERROR("CoHierarchy: attach refused, the parent lies in the component's own subtree; left where it was");
    return false;
  }
  Detach(keepWorld, false);
  if (parent->m_FirstChild != nullptr) {
    m_Next = parent->m_FirstChild;
    m_Next->m_Prev = this;
  }
  parent->m_FirstChild = this;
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

void CoHierarchy::Unlink() {
  if (m_Prev != nullptr) {
    m_Prev->m_Next = m_Next;
    if (m_Next != nullptr) m_Next->m_Prev = m_Prev;
  } else {
    if (m_Next != nullptr) m_Next->m_Prev = nullptr;
    m_Parent->m_FirstChild = m_Next;
  }
  m_Parent = nullptr;
  m_Prev = nullptr;
  m_Next = nullptr;
  m_ParentElementIdx = -1;
}

void CoHierarchy::Detach(bool keepWorld, bool noUpdate) {
  if (m_Parent == nullptr) return;
  const mtx34 world = GetWorldXform();
  Unlink();
  if (noUpdate) return;
  if (keepWorld) {
    SetWorldXform(world);
  } else {
    const mtx34 local = m_LocalXform;
    SetLocalXform(local);
  }
}

void CoHierarchy::OnDestroy(cbs::contracts::ApiComponentOnDestroy tag) {
  for (CoHierarchy* child = m_FirstChild; child != nullptr;) {
    CoHierarchy* next = child->m_Next;
    const cbs::CEntity* entity = child->GetEntity();
    if (entity == nullptr || !entity->IsDestroyingOrDestroyed()) child->Detach(true, false);
    child = next;
  }
  if (m_Parent != nullptr) {
    const cbs::CEntity* parentEntity = m_Parent->GetEntity();
    if (parentEntity == nullptr || !parentEntity->IsDestroyingOrDestroyed()) Detach(false, true);
  }
  CoWorldXform::OnDestroy(tag);
}

void CoHierarchy::OnResolveHierarchy(cbs::contracts::ApiComponentOnResolveHierarchy tag) {
  CoWorldXform::OnResolveHierarchy(tag);
  const auto* element = dynamic_cast<const cbs::PrefabHierarchyComponent*>(GetPrefabElement());
  if (element == nullptr || element->GetParentComponent() == 0) return;
  const cbs::CEntity* entity = GetEntity();
  if (entity == nullptr) return;
  auto* parent = dynamic_cast<CoHierarchy*>(entity->FindComponent(element->GetParentComponent()));
  if (parent == nullptr || parent == this) return;
  // A named skeleton element needs the skeleton's element lookup, which skeletons do not
  // offer yet: the component then hangs from the skeleton as a whole.
  AttachTo(parent, false, -1);
}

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
  WriteWorld(m_Parent != nullptr ? Constrain(GetParentXform() * xform) : xform);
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
