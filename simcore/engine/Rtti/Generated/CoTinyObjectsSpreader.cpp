#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreader.h"

#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoTinyObjectsSpreader, cbs::CComponent::GetSTTI(), "CoTinyObjectsSpreader.gen", 4,
                           rtti::gen::kMemComponents, true)

namespace {

CoTinyObjectsSpreader& TosOf(CRTTIObject* holder) { return *static_cast<CoTinyObjectsSpreader*>(holder); }

bool TosSetSeed(CRTTIObject* holder, const unsigned int& value) {
  CoTinyObjectsSpreader& s = TosOf(holder);
  if (s.m_Seed.GetValue() == value) return true;
  s.m_Seed.SetValue(value);
  s.m_RegenerateRequested = true;
  return true;
}

bool TosSetLayer(CRTTIObject* holder, const kvl::string_base<char>& value) {
  CoTinyObjectsSpreader& s = TosOf(holder);
  if (s.m_TinyObjectLayerName.GetValue() == value) return true;
  s.m_TinyObjectLayerName.SetValue(value);
  // No tiny-object layers are loaded in this build: the name resolves to none.
  s.m_ResolvedLayer = nullptr;
  s.m_RegenerateRequested = true;
  s.m_LayerChanged = true;
  return true;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoTinyObjectsSpreader::RegisterSTTI(CRTTI* rtti) {
  using X = CoTinyObjectsSpreader;
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoMarker>(
                          ICoMarker::GetSTTI(), QE_GEN_PROPERTY_OFFSET(X, m_CastingArea, cbs::CPointer<ICoMarker>)),
                      "m_CastingArea", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<unsigned int, CRTTIFieldTyped<unsigned int>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_Seed, unsigned int), nullptr, &TosSetSeed),
                      "m_Seed", "e:EDIT;f:EDIT;c:Spreading;l:Seed;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_TinyObjectLayerName, kvl::string_base<char>),
                                                 nullptr, &TosSetLayer),
                      "m_TinyObjectLayerName", "f:EDIT;e:EDIT|CALLBACK;c:Spreading;l:Layer Name;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_AlignNormalsToGeometry, bool)),
                      "m_AlignNormalsToGeometry", "e:EDIT;f:EDIT;c:Spreading;l:Align normal to geometry;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_DrawDebugSamples, bool)),
                      "m_DrawDebugSamples", "e:EDIT;f:EDIT;c:DEBUG;l:Draw debug samples;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_DrawOrientationArrow, bool)),
                      "m_DrawOrientationArrow", "e:EDIT;f:EDIT;c:DEBUG;l:Draw spreading direction;",
                      rtti::gen::kInitEdited);
  RegisterRTTIInternal(rtti);
}
#pragma GCC diagnostic pop

void CoTinyObjectsSpreader::RegisterRTTIInternal(CRTTI* rtti) {
  rtti::RegisterField(rtti, new CRTTIFieldTriggerNative(), "Regenerate", "e:EDIT;f:EDIT;c:Spreading;",
                      rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new CRTTIFieldTriggerNative(), "Reload config", "e:EDIT;f:EDIT;c:Spreading;",
                      rtti::gen::kInitPlain);
}
