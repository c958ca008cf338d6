#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreaderBase.h"

#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoTinyObjectsSpreaderBase, cbs::CComponent::GetSTTI(), "CoTinyObjectsSpreaderBase.gen", 4,
                           rtti::gen::kMemComponents, false)

namespace {

// The on-set rule of the spreading settings: a value equal to the current one (the source's
// while connected) changes nothing; another is stored at once and requests a regeneration.
template <class T>
bool TosbChanged(cbs::prop::PropertyIn<T>& property, const T& value) {
  if (property.GetValue() == value) return false;
  property.SetValue(value);
  return true;
}

CoTinyObjectsSpreaderBase& TosbOf(CRTTIObject* holder) { return *static_cast<CoTinyObjectsSpreaderBase*>(holder); }

bool TosbSetSeed(CRTTIObject* holder, const unsigned int& value) {
  CoTinyObjectsSpreaderBase& s = TosbOf(holder);
  if (TosbChanged(s.m_Seed, value)) s.m_RegenerateRequested = true;
  return true;
}

bool TosbSetScale(CRTTIObject* holder, const float& value) {
  CoTinyObjectsSpreaderBase& s = TosbOf(holder);
  if (TosbChanged(s.m_MinimalSizeScale, value)) s.m_RegenerateRequested = true;
  return true;
}

bool TosbSetLayer(CRTTIObject* holder, const kvl::string_base<char>& value) {
  CoTinyObjectsSpreaderBase& s = TosbOf(holder);
  if (TosbChanged(s.m_TinyObjectLayerName, value)) {
    // No tiny-object layers are loaded in this build: the name resolves to none.
    s.m_ResolvedLayer = nullptr;
    s.m_RegenerateRequested = true;
    s.m_LayerChanged = true;
  }
  return true;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoTinyObjectsSpreaderBase::RegisterSTTI(CRTTI* rtti) {
  using X = CoTinyObjectsSpreaderBase;
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<unsigned int, CRTTIFieldTyped<unsigned int>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_Seed, unsigned int), nullptr, &TosbSetSeed),
                      "m_Seed", "e:EDIT;f:EDIT;c:Spreading;l:Seed;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_TinyObjectLayerName, kvl::string_base<char>),
                                                 nullptr, &TosbSetLayer),
                      "m_TinyObjectLayerName", "f:EDIT;e:EDIT|CALLBACK;c:Spreading;l:Layer Name;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_MinimalSizeScale, float), nullptr, &TosbSetScale),
                      "m_MinimalSizeScale", "e:EDIT;f:EDIT;c:Spreading;l:Minimal size scale;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_RayMaxLength, float)),
                      "m_RayMaxLength", "e:EDIT;f:EDIT;c:Spreading;l:Ray max length;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_AlignNormalsToGeometry, bool)),
                      "m_AlignNormalsToGeometry", "e:EDIT;f:EDIT;c:Spreading;l:Align normal to geometry;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoWorldXform>(
                          ICoWorldXform::GetSTTI(), QE_GEN_PROPERTY_OFFSET(X, m_XFormPtr, cbs::CPointer<ICoWorldXform>)),
                      "m_XFormPtr", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_DebugDrawHitRaycast, bool)),
                      "m_DebugDrawHitRaycast", "e:EDIT;f:EDIT;c:DEBUG;l:Draw hit raycasts;", rtti::gen::kInitEdited);
  RegisterRTTIInternal(rtti);
}
#pragma GCC diagnostic pop

void CoTinyObjectsSpreaderBase::RegisterRTTIInternal(CRTTI* rtti) {
  rtti::RegisterField(rtti, new CRTTIFieldTriggerNative(), "Regenerate", "e:EDIT;f:EDIT;c:Spreading;",
                      rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new CRTTIFieldTriggerNative(), "Reload config", "e:EDIT;f:EDIT;c:Spreading;",
                      rtti::gen::kInitPlain);
}
