#include "simcore/engine/CBS/Core/CoExtentsModifier.h"

#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_GEN_IMPLEMENT_COMPONENT(CoExtentsModifier, ICoExtents::GetSTTI(), "engine/CBS/CoExtentsModifier", 1,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoExtentsModifier::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoExtents>(
                          ICoExtents::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CoExtentsModifier, m_ParentExtents, cbs::CPointer<ICoExtents>)),
                      "m_ParentExtents", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<vec3, CRTTIFieldTyped<vec3>>(
                          QE_GEN_MEMBER_OFFSET(CoExtentsModifier, m_ExtentScale)),
                      "m_ExtentScale", "f:EDIT;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop

aabb CoExtentsModifier::GetLocalExtents() const {
  if (const ICoExtents* source = m_ParentExtents.GetValue().Get()) {
    const aabb box = source->GetLocalExtents();
    m_CachedExtents = aabb(box.origin, vec3{box.span.x * m_ExtentScale.x, box.span.y * m_ExtentScale.y,
                                            box.span.z * m_ExtentScale.z});
  }
  return m_CachedExtents;
}

std::uint32_t CoExtentsModifier::GetUpdateRevision() const {
  const ICoExtents* source = m_ParentExtents.GetValue().Get();
  return source != nullptr ? source->GetUpdateRevision() : m_UpdateRevision;
}
