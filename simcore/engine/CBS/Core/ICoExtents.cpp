#include "simcore/engine/CBS/Core/ICoExtents.h"

#include <atomic>
#include <cmath>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/Extents.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoExtents, cbs::CComponent::GetSTTI(), "ICoExtents.gen", 1, rtti::gen::kMemComponents,
                           false)
QE_GEN_IMPLEMENT_COMPONENT(CoExtents, ICoExtents::GetSTTI(), "CoExtents.gen", 1, rtti::gen::kMemComponents, true)

void ICoExtents::RegisterSTTI(CRTTI*) {}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoExtents::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<vec3, CRTTIFieldTyped<vec3>>(QE_GEN_MEMBER_OFFSET(CoExtents, m_Origin)),
                      "m_Origin", "f:EDIT;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<vec3, CRTTIFieldTyped<vec3>>(QE_GEN_MEMBER_OFFSET(CoExtents, m_Span)),
                      "m_Span", "f:EDIT;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop

const ICoWorldXform* ICoExtents::FindXformComponent() const {
  return GetXformComponent();
}

aabb ICoExtents::GetLocalExtents() const {
  const cbs::PrefabElement* element = GetPrefabElement();
  return element != nullptr ? element->GetLocalExtents() : aabb::EMPTY;
}

aabb ICoExtents::GetWorldExtents() const {
  const ICoWorldXform* xform = FindXformComponent();
  return xform != nullptr ? cbs::TransformExtents(xform->GetWorldXform(), GetLocalExtents()) : GetLocalExtents();
}

aabb ICoExtents::GetExtentsIn(const mtx34& m) const {
  const ICoWorldXform* xform = FindXformComponent();
  return cbs::TransformExtents(xform != nullptr ? m * xform->GetWorldXform() : m, GetLocalExtents());
}

const mtx34& ICoExtents::GetLocalXform() const {
  const ICoWorldXform* xform = FindXformComponent();
  return xform != nullptr ? xform->GetLocalXform() : mtx34::IDENTITY;
}

const mtx34& ICoExtents::GetWorldXform() const {
  const ICoWorldXform* xform = FindXformComponent();
  return xform != nullptr ? xform->GetWorldXform() : mtx34::IDENTITY;
}

bool ICoExtents::Overlap(const vec3& p, float r) const {
  const aabb box = GetWorldExtents();
  // An empty box has negative half sizes, which the distance test would read as a real box.
  if (box.is_empty()) return false;
  const auto axisGap = [](float p, float c, float h) {
    const float d = std::fabs(p - c) - h;
    return d > 0.f ? d * d : 0.f;
  };
  const float dist2 = axisGap(p.x, box.origin.x, box.span.x) + axisGap(p.y, box.origin.y, box.span.y) +
                      axisGap(p.z, box.origin.z, box.span.z);
  return r * r >= dist2;
}

bool ICoExtents::Overlap(const aabb& other) const {
  const aabb box = GetWorldExtents();
  if (box.is_empty() || other.is_empty()) return false;
  if (std::fabs(other.origin.x - box.origin.x) > box.span.x + other.span.x) return false;
  if (std::fabs(other.origin.z - box.origin.z) > box.span.z + other.span.z) return false;
  if (std::fabs(other.origin.y - box.origin.y) > box.span.y + other.span.y) return false;
  return true;
}

void ICoExtents::DebugRender(unsigned) const {
  // Nothing to draw into without a renderer (servers, tools).
  if (g_pRenderer == nullptr) return;
  const vec4 colour(1.f, 1.f, 0.5f, 1.f);
  constexpr std::uint32_t kDebugBoxMode = 2;
  const ICoWorldXform* xform = FindXformComponent();
  if (xform != nullptr) {
    const mtx34& world = xform->GetWorldXform();
    static_cast<IHLRenderer*>(g_pRenderer)->DebugExtents(GetLocalExtents(), colour, kDebugBoxMode, &world, false, nullptr);
  } else {
    static_cast<IHLRenderer*>(g_pRenderer)->DebugExtents(GetWorldExtents(), colour, kDebugBoxMode, nullptr, false, nullptr);
  }
}

namespace {

// Broadcast kinds are numbered at load time from one counter; extents changes take the first.
std::atomic<std::uint32_t> s_BroadcastKindCounter{0};
const std::uint32_t s_ExtentsChangedBroadcastKind = ++s_BroadcastKindCounter;

}  // namespace

std::uint32_t ICoExtents::GetExtentsChangedBroadcastKind() { return s_ExtentsChangedBroadcastKind; }

void ICoExtents::ExtentsChanged() {
  // Wrapping is intended: readers only compare for inequality.
  ++m_UpdateRevision;
  const cbs::CEntity* entity = GetEntity();
  if (entity == nullptr) return;
  if (entity->GetExtentsSource() == this) {
    const auto* element = dynamic_cast<const cbs::PrefabEntityComponent*>(entity->GetPrefabElement());
    if (element != nullptr && element->GetSeparateExtents()) return;
    // An entity's own overall box concerns its parent, whose combined box includes it.
    entity = entity->GetEntity();
    if (entity == nullptr) return;
  }
  if (!entity->AnyEntityFlagSet(cbs::FEntity::NEEDS_EXTENTS_CHANGED_BROADCAST)) return;
  cbs::SBroadcast broadcast;
  broadcast.m_Kind = s_ExtentsChangedBroadcastKind;
  broadcast.m_Sender = this;
  broadcast.m_Payload = this;
  entity->Broadcast(broadcast, true);
}
