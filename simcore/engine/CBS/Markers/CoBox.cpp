#include "simcore/engine/CBS/Markers/CoBox.h"

#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"

const vec3 CoBox::DEFAULT_ORIGIN{0.0f, 0.0f, 0.0f};
const vec3 CoBox::DEFAULT_SPAN{1.0f, 1.0f, 1.0f};

QE_GEN_IMPLEMENT_COMPONENT(CoBox, ICoMarker::GetSTTI(), "engine_gen/generated/CoBox.gen", 1, rtti::gen::kMemComponents,
                           true)

void CoBox::SetOrigin(const vec3& origin) {
  m_Origin = origin;
  m_PipeOnModify.Send();
}

void CoBox::SetSpan(const vec3& span) {
  m_Span = span;
  m_PipeOnModify.Send();
}

namespace {

// Reflected accessors may be handed any holder: only boxes (and classes derived from them)
// are read or written.
CoBox* BoxOfHolder(CRTTIObject* holder) {
  return holder != nullptr && holder->GetRTTI()->FromClass(CoBox::GetSTTI()) ? static_cast<CoBox*>(holder) : nullptr;
}
const CoBox* BoxOfHolder(const CRTTIObject* holder) { return BoxOfHolder(const_cast<CRTTIObject*>(holder)); }

}  // namespace

void CoBox::GetOrigin(const CRTTIObject* holder, vec3& out) {
  if (const CoBox* box = BoxOfHolder(holder)) out = box->GetOrigin();
}

void CoBox::GetSpan(const CRTTIObject* holder, vec3& out) {
  if (const CoBox* box = BoxOfHolder(holder)) out = box->GetSpan();
}

bool CoBox::SetOrigin(CRTTIObject* holder, const vec3& value) {
  CoBox* box = BoxOfHolder(holder);
  if (box == nullptr) return true;
  box->SetOrigin(value);
  return false;
}

bool CoBox::SetSpan(CRTTIObject* holder, const vec3& value) {
  CoBox* box = BoxOfHolder(holder);
  if (box == nullptr) return true;
  box->SetSpan(value);
  return false;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoBox::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, cbs::CreateSignalPipeOutField(QE_GEN_MEMBER_OFFSET(CoBox, m_PipeOnModify)), "m_PipeOnModify",
                      "", rtti::gen::kInitPlain);
  RegisterRTTIInternal(rtti);
}

void CoBox::RegisterRTTIInternal(CRTTI* rtti) {
  using Vec3Field = CRTTIFieldTypedNative<vec3, CRTTIFieldTyped<vec3>>;
  using Getter = void (*)(const CRTTIObject*, vec3&);
  using Setter = bool (*)(CRTTIObject*, const vec3&);
  rtti::RegisterField(rtti,
                      new Vec3Field(0, static_cast<Getter>(&CoBox::GetOrigin), static_cast<Setter>(&CoBox::SetOrigin)),
                      "m_Origin", "f:EDIT;", 0);
  rtti::RegisterField(rtti,
                      new Vec3Field(0, static_cast<Getter>(&CoBox::GetSpan), static_cast<Setter>(&CoBox::SetSpan)),
                      "m_Span", "f:EDIT;", 0);
  rtti::RegisterField(rtti, new CRTTIFieldEntityPtrNative(QE_GEN_MEMBER_OFFSET(CoBox, m_ClippingXformEntity)),
                      "m_ClippingXformEntity", "f:EDIT;e:BROWSE_OBJECT;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new rtti::VectorFieldNative<vec3>(QE_GEN_MEMBER_OFFSET(CoBox, m_SolidTrianglesVertices)),
                      "m_SolidTrianglesVertices", "f:EDIT;e:EDIT;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(QE_GEN_MEMBER_OFFSET(CoBox, m_Inverted)),
                      "m_Inverted", "f:EDIT;e:EDIT;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
