#include "simcore/engine/CBS/Core/CoWorldXform.h"

#include <cmath>
#include <utility>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/math/quat.h"
#include "simcore/engine/CBS/Messages/MessageDataCanAcceptPosRotReplData.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/FComponent.h"
#include "simcore/engine/CBS/Core/FEntity.h"
#include "simcore/engine/CBS/Core/CoWorldXformRepl.h"
#include "simcore/engine/CBS/Core/CoWorldXformStatic.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoWorldXform, cbs::CComponent::GetSTTI(), "ICoWorldXform.gen", 1, rtti::gen::kMemComponents,
                           false)
QE_GEN_IMPLEMENT_COMPONENT(CoWorldXform, ICoWorldXform::GetSTTI(), "CoWorldXform.gen", 1, rtti::gen::kMemComponents, true)
QE_GEN_IMPLEMENT_COMPONENT(CoWorldXformStatic, ICoWorldXform::GetSTTI(), "CoWorldXformStatic.gen", 1,
                           rtti::gen::kMemComponents, true)
QE_GEN_IMPLEMENT_COMPONENT(CoWorldXformRepl, CoWorldXform::GetSTTI(), "CoWorldXformRepl.gen", 1,
                           rtti::gen::kMemComponents, true)

namespace {

using XformMtxField = CRTTIFieldTypedNative<mtx34, CRTTIFieldTyped<mtx34>>;

void XformGetWorld(const CRTTIObject* holder, mtx34& out) { out = static_cast<const ICoWorldXform*>(holder)->GetWorldXform(); }
bool XformSetWorld(CRTTIObject* holder, const mtx34& value) {
  static_cast<ICoWorldXform*>(holder)->SetWorldXform(value);
  return false;
}
void XformGetLocal(const CRTTIObject* holder, mtx34& out) { out = static_cast<const ICoWorldXform*>(holder)->GetLocalXform(); }
bool XformSetLocal(CRTTIObject* holder, const mtx34& value) {
  static_cast<ICoWorldXform*>(holder)->SetLocalXform(value);
  return false;
}
void XformGetTransform(const CRTTIObject* holder, mtx34& out) { CoWorldXform::GetTransform(holder, out); }

}  // namespace

void ICoWorldXform::RegisterSTTI(CRTTI* rtti) {
  // Both matrices live in the transform's copies, so the fields go through accessors.
  rtti::RegisterField(rtti, new XformMtxField(0, &XformGetWorld, &XformSetWorld), s_WorldXform,
                      "f:DONT_SERIALIZE|QUEST|SIMPLE;e:EDIT|ADVANCED;", 0);
  rtti::RegisterField(rtti, new XformMtxField(0, &XformGetLocal, &XformSetLocal), s_LocalXform,
                      "f:DONT_SERIALIZE|SIMPLE;e:EDIT|ADVANCED;", 0);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoWorldXform::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldMessagePipeOutNative<cbs::msg::MessagePipeOut>(
                          QE_GEN_MEMBER_OFFSET(CoWorldXform, m_PipeCanAcceptPosRotReplData)),
                      "m_PipeCanAcceptPosRotReplData", "", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<vec3, CRTTIFieldTyped<vec3>>(QE_GEN_MEMBER_OFFSET(CoWorldXform, m_RepPosition)),
                      "m_RepPosition", "f:REPLICATE;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<unsigned int, CRTTIFieldTyped<unsigned int>>(
                          QE_GEN_MEMBER_OFFSET(CoWorldXform, m_RepQuat)),
                      "m_RepQuat", "f:REPLICATE;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new XformMtxField(0, &XformGetTransform, &CoWorldXform::SetTransform), s_Transform,
                      "f:EDIT;e:EDIT;", 0);
}
#pragma GCC diagnostic pop
void CoWorldXformStatic::RegisterSTTI(CRTTI*) {}
void CoWorldXformRepl::RegisterSTTI(CRTTI*) {}

const char* const ICoWorldXform::s_WorldXform = "WorldXform";
const char* const ICoWorldXform::s_LocalXform = "LocalXform";
const char* const CoWorldXform::s_Transform = "Transform";
std::uint32_t CoWorldXform::m_GlobalFrameStamp = 0;

namespace {

// Each of the three smaller components of a unit quaternion lies in [-1/sqrt2, 1/sqrt2].
constexpr float kXformQuatRange = 0.70710678f;
constexpr std::uint32_t kXformQuatSteps = 1023u;

std::uint32_t QuantizeXformQuatComponent(float v) {
  float t = (v + kXformQuatRange) / (2.f * kXformQuatRange);
  t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
  return static_cast<std::uint32_t>(std::lround(t * static_cast<float>(kXformQuatSteps)));
}

float DequantizeXformQuatComponent(std::uint32_t q) {
  return static_cast<float>(q) / static_cast<float>(kXformQuatSteps) * 2.f * kXformQuatRange - kXformQuatRange;
}

bool XformIsFiniteVec3(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

namespace cbs::xform {

bool InvertAffine(const mtx34& xform, mtx34& out) {
  if (!xform.validate(false) || !xform.invert(out) || !out.validate(false)) {
    out = mtx34::IDENTITY;
    return false;
  }
  return true;
}

// Smallest-three packing: bits 30..31 name the largest component (made positive, so the
// other three fit the range above), bits 0..29 hold the other three at 10 bits each.
std::uint32_t PackXformQuat(const mtx34& xform) {
  if (!xform.validate(false)) return PackXformQuat(mtx34::IDENTITY);
  quat q = quat::from_matrix(xform);
  q.normalize();
  float c[4] = {q.x, q.y, q.z, q.w};
  int largest = 0;
  for (int i = 1; i < 4; ++i)
    if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
  const float sign = c[largest] < 0.f ? -1.f : 1.f;
  std::uint32_t packed = static_cast<std::uint32_t>(largest) << 30;
  int shift = 20;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    packed |= QuantizeXformQuatComponent(c[i] * sign) << shift;
    shift -= 10;
  }
  return packed;
}

mtx34 UnpackXformQuat(std::uint32_t packed) {
  const int largest = static_cast<int>(packed >> 30);
  float c[4] = {};
  float sum = 0.f;
  int shift = 20;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    c[i] = DequantizeXformQuatComponent((packed >> shift) & kXformQuatSteps);
    sum += c[i] * c[i];
    shift -= 10;
  }
  c[largest] = sum < 1.f ? std::sqrt(1.f - sum) : 0.f;
  quat q(c[0], c[1], c[2], c[3]);
  q.normalize();
  return q.to_matrix();
}

}  // namespace cbs::xform

// --- Section: Matrices

CoWorldXform::Matrices::Matrices(const Matrices& other)
    : m_Logic(other.m_Logic), m_Render(other.m_Render), m_PrevWorldXform(other.m_PrevWorldXform), m_Stamp(other.m_Stamp) {}

CoWorldXform::Matrices& CoWorldXform::Matrices::operator=(const Matrices& other) {
  // A slot the target holds stays: the manager still lists this node and copies it once.
  m_Logic = other.m_Logic;
  m_Render = other.m_Render;
  m_PrevWorldXform = other.m_PrevWorldXform;
  m_Stamp = other.m_Stamp;
  return *this;
}

void CoWorldXform::Matrices::Copy() {
  const std::uint32_t d = CoWorldXform::m_GlobalFrameStamp - m_Stamp;
  if (d == 1)
    m_PrevWorldXform = m_Render.m_WorldXform;
  else if (d > 1)
    m_PrevWorldXform = Get().m_WorldXform;
  m_Stamp = CoWorldXform::m_GlobalFrameStamp;
  m_Render = m_Logic;
}

const CoWorldXform::SData& CoWorldXform::Matrices::Get() const {
  return g_ThreadContextManager.GetThreadContext() >= 2 ? m_Render : m_Logic;
}

CoWorldXform::SData& CoWorldXform::Matrices::GetForWrite() {
  MarkChanged();
  return m_Logic;
}

// --- Section: CoWorldXform

CoWorldXform::CoWorldXform(CoWorldXform&& other) noexcept
    : ICoWorldXform(),
      m_RootUpdateRevision(other.m_RootUpdateRevision),
      m_HasPosRotReplDataHandler(other.m_HasPosRotReplDataHandler),
      m_ForceEntityXformForAllHierarchyOnce(other.m_ForceEntityXformForAllHierarchyOnce),
      m_PipeCanAcceptPosRotReplData(std::move(other.m_PipeCanAcceptPosRotReplData)),
      m_RepPosition(other.m_RepPosition),
      m_RepQuat(other.m_RepQuat),
      m_Matrices(other.m_Matrices),
      m_OnXformChanged(std::move(other.m_OnXformChanged)),
      m_SingularReported(other.m_SingularReported) {
  SetWorld(other.GetWorld());
  other.m_OnXformChanged.clear();
}

CoWorldXform& CoWorldXform::operator=(CoWorldXform&& other) noexcept {
  if (this == &other) return *this;
  SetWorld(other.GetWorld());
  m_RootUpdateRevision = other.m_RootUpdateRevision;
  m_HasPosRotReplDataHandler = other.m_HasPosRotReplDataHandler;
  m_ForceEntityXformForAllHierarchyOnce = other.m_ForceEntityXformForAllHierarchyOnce;
  m_PipeCanAcceptPosRotReplData = std::move(other.m_PipeCanAcceptPosRotReplData);
  m_RepPosition = other.m_RepPosition;
  m_RepQuat = other.m_RepQuat;
  m_Matrices = other.m_Matrices;
  m_OnXformChanged = std::move(other.m_OnXformChanged);
  other.m_OnXformChanged.clear();
  m_SingularReported = other.m_SingularReported;
  return *this;
}

const mtx34& CoWorldXform::GetPrevWorldXform() const {
  if (m_GlobalFrameStamp - m_Matrices.m_Stamp == 1) return m_Matrices.m_PrevWorldXform;
  return GetWorldXform();
}

void CoWorldXform::SetWorldXform(const mtx34& xform) {
  SData& data = m_Matrices.GetForWrite();
  data.m_WorldXform = xform;
  WorldXformChanged(data);
}

void CoWorldXform::WorldXformChanged(SData& data) {
  // A singular matrix (a zero scale, say) has no inverse; readers get the identity rather
  // than infinities that would spread through every product made from it.
  if (!cbs::xform::InvertAffine(data.m_WorldXform, data.m_InvWorldXform) && !m_SingularReported) {
    m_SingularReported = true;
    SC_LOG_ERROR("CoWorldXform: world matrix is singular or not finite (determinant {}); inverse set to identity",
                 data.m_WorldXform.determinant());
  }
  ++m_RootUpdateRevision;
  OnWorldXformChanged();
  ForceNotifyOnXformChanged();
}

void CoWorldXform::ForceNotifyOnXformChanged() {
  constexpr std::uint32_t kNeeded = cbs::FComponent::kActiveMask;
  // Indexed: a listener may add or remove listeners while it is told.
  for (std::size_t i = 0; i < m_OnXformChanged.size(); ++i) {
    cbs::CComponent* listener = m_OnXformChanged[i].Resolve();
    if (listener == nullptr) continue;
    const std::uint32_t flags = listener->GetComponentFlags();
    if ((flags & kNeeded) != kNeeded || (flags & cbs::FComponent::PENDING_ACTIVATE) != 0) continue;
    listener->NotifyXformChanged(this, 1);
  }
}

void CoWorldXform::AddOnXformChanged(cbs::CComponent* component) {
  for (const Listener& entry : m_OnXformChanged)
    if (entry.Names(component)) return;
  m_OnXformChanged.push_back(Listener(component));
}

void CoWorldXform::RemoveOnXformChanged(const cbs::CComponent* component) {
  for (std::size_t i = 0; i < m_OnXformChanged.size();) {
    if (m_OnXformChanged[i].Names(component)) {
      m_OnXformChanged[i] = m_OnXformChanged.back();
      m_OnXformChanged.pop_back();
    } else {
      ++i;
    }
  }
}

// --- Section: listener entries

CoWorldXform::Listener::Listener(const cbs::CComponent* component)
    : m_Handle(component != nullptr ? component->GetHandle() : cbs::detail::kNullHandle),
      m_Object(component != nullptr && m_Handle == cbs::detail::kNullHandle ? const_cast<cbs::CComponent*>(component)
                                                                            : nullptr) {}

cbs::CComponent* CoWorldXform::Listener::Resolve() const {
  if (m_Handle == cbs::detail::kNullHandle) return m_Object;
  return static_cast<cbs::CComponent*>(cbs::GetComponentsPool().GetComponentImpl(m_Handle));
}

bool CoWorldXform::Listener::Names(const cbs::CComponent* component) const {
  if (component == nullptr || component->GetHandle() == cbs::detail::kNullHandle) {
    // Outside the pool, or null: by address; an entry that no longer resolves equals null.
    return component == nullptr ? Resolve() == nullptr : m_Object == component;
  }
  return m_Handle == component->GetHandle();
}

void CoWorldXform::OnReplicationStart() {
  const MessageDataCanAcceptPosRotReplData query;
  m_PipeCanAcceptPosRotReplData.Send(query);
  m_HasPosRotReplDataHandler = query.m_Handled;
}

void CoWorldXform::OnReplicationPrepare() {
  const mtx34& world = GetWorldXform();
  m_RepPosition = world.get_translation();
  m_RepQuat = cbs::xform::PackXformQuat(world);
}

bool CoWorldXform::OnReplicationResolve() {
  // Received values come from the wire: a non-finite position must not reach the matrices.
  if (!XformIsFiniteVec3(m_RepPosition)) {
    SC_LOG_ERROR("CoWorldXform: replicated position ({}, {}, {}) is not finite; ignored", m_RepPosition.x,
                 m_RepPosition.y, m_RepPosition.z);
    return false;
  }
  const mtx34 current = GetWorldXform();
  mtx34 rotation = cbs::xform::UnpackXformQuat(m_RepQuat);
  // Scale is not replicated: each received axis keeps the current axis length.
  for (int axis = 0; axis < 3; ++axis) {
    vec3 column = rotation.get_column(axis);
    const float len = length(column);
    if (len > 0.f) column = column * (1.f / len);
    rotation.set_column(axis, column * length(current.get_column(axis)));
  }
  bool acceptRotation = true;
  bool acceptPosition = true;
  if (m_HasPosRotReplDataHandler) {
    const MessageDataCanAcceptPosRotReplData query;
    m_PipeCanAcceptPosRotReplData.Send(query);
    acceptRotation = query.CanAcceptRotData();
    acceptPosition = query.CanAcceptPosData();
    if (!acceptRotation && !acceptPosition) return false;
  }
  mtx34 result = current;
  if (acceptRotation) {
    for (int axis = 0; axis < 3; ++axis) result.set_column(axis, rotation.get_column(axis));
  }
  if (acceptPosition) result.set_translation(m_RepPosition);
  if (!result.validate(false)) {
    SC_LOG_ERROR("CoWorldXform: replicated rotation {:#x} gives a non-finite matrix; ignored", m_RepQuat);
    return false;
  }
  UpdateXformRepl(result);
  return true;
}

void CoWorldXform::UpdateXformRepl(const mtx34& xform) {
  cbs::CEntity* entity = GetEntity();
  if (m_ForceEntityXformForAllHierarchyOnce && entity != nullptr) {
    m_ForceEntityXformForAllHierarchyOnce = false;
    ForceEntityXformForAllHierarchy(*entity, xform);
    return;
  }
  SetWorldXform(xform);
}

void CoWorldXform::ForceEntityXformForAllHierarchy(cbs::CEntity& entity, const mtx34& xform) {
  // The entity's root transform takes the matrix; child entities are placed from it.
  entity.SetWorldXform(xform);
  entity.PlaceChildEntities(xform);
}

bool CoWorldXform::GetTransform(const CRTTIObject* object, mtx34& out) {
  const auto* xform = dynamic_cast<const ICoWorldXform*>(object);
  if (xform == nullptr) return false;
  out = xform->GetLocalXform();
  return true;
}

bool CoWorldXform::SetTransform(CRTTIObject* object, const mtx34& xform) {
  if (auto* target = dynamic_cast<ICoWorldXform*>(object)) target->SetLocalXform(xform);
  return false;
}

// --- Section: CoWorldXformRepl

void CoWorldXformRepl::OnActivate(cbs::contracts::ApiComponentOnActivate tag) {
  CoWorldXform::OnActivate(tag);
  if (cbs::CEntity* entity = GetEntity()) entity->ClearEntityFlags(cbs::FEntity::STATIC, true);
}

// --- Section: CoWorldXformStatic

void CoWorldXformStatic::SetWorldXform(const mtx34& xform) {
  m_WorldXform = xform;
  cbs::xform::InvertAffine(xform, m_InvWorldXform);
}
