#include "simcore/engine/Rtti/Generated/CoEnvprobe.h"

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/Generated/CoEnvprobeSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoEnvprobe, ICoEnvprobe::GetSTTI(), "CoEnvprobe.gen", 4, rtti::gen::kMemComponents, true)

void CoEnvprobe::SetScale(float scale) {
  // NaN fails both tests and lands on the lower bound.
  m_Data.m_Scale = scale > 1.0f ? 1.0f : (scale >= 0.001f ? scale : 0.001f);
}

void CoEnvprobe::SetVisibilityRange(float range) { m_Data.m_VisibilityRange = range > 0.0f ? range : 100.0f; }

void CoEnvprobe::SetFlag(unsigned bit, bool on) {
  if (bit >= 32) return;
  if (on)
    m_Data.m_Flags |= 1u << bit;
  else
    m_Data.m_Flags &= ~(1u << bit);
}

namespace {

const CoEnvprobe& EnvprobeOf(const CRTTIObject* holder) { return *static_cast<const CoEnvprobe*>(holder); }
CoEnvprobe& EnvprobeOf(CRTTIObject* holder) { return *static_cast<CoEnvprobe*>(holder); }

// Accessor fields have no storage of their own: setters write through the probe and answer
// false, so the field stores nothing itself.
void EnvprobeGetPriority(const CRTTIObject* h, int& out) { out = EnvprobeOf(h).GetPriority(); }
bool EnvprobeSetPriority(CRTTIObject* h, const int& v) { return EnvprobeOf(h).SetPriority(v), false; }
void EnvprobeGetScale(const CRTTIObject* h, float& out) { out = EnvprobeOf(h).GetScale(); }
bool EnvprobeSetScale(CRTTIObject* h, const float& v) { return EnvprobeOf(h).SetScale(v), false; }
void EnvprobeGetRange(const CRTTIObject* h, float& out) { out = EnvprobeOf(h).GetVisibilityRange(); }
bool EnvprobeSetRange(CRTTIObject* h, const float& v) { return EnvprobeOf(h).SetVisibilityRange(v), false; }
void EnvprobeGetOpacity(const CRTTIObject* h, int& out) { out = EnvprobeOf(h).GetIndSpcOpacity(); }
bool EnvprobeSetOpacity(CRTTIObject* h, const int& v) { return EnvprobeOf(h).SetIndSpcOpacity(v), false; }
void EnvprobeGetClipping(const CRTTIObject* h, cbs::CEntityPointer& out) { out = EnvprobeOf(h).GetClippingXformEntity(); }
bool EnvprobeSetClipping(CRTTIObject* h, const cbs::CEntityPointer& v) {
  return EnvprobeOf(h).SetClippingXformEntity(v), false;
}

template <unsigned Bit>
void EnvprobeGetFlag(const CRTTIObject* h, bool& out) {
  out = EnvprobeOf(h).GetFlag(Bit);
}
template <unsigned Bit>
bool EnvprobeSetFlag(CRTTIObject* h, const bool& v) {
  EnvprobeOf(h).SetFlag(Bit, v);
  return false;
}

template <unsigned Bit>
void EnvprobeAddFlagField(CRTTI* rtti, const char* name, const char* info) {
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(0, &EnvprobeGetFlag<Bit>, &EnvprobeSetFlag<Bit>),
                      name, info, 0);
}

}  // namespace

void CoEnvprobe::RegisterSTTI(CRTTI* rtti) { RegisterRTTIInternal(rtti); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoEnvprobe::RegisterRTTIInternal(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoWorldXform>(
                          ICoWorldXform::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CoEnvprobe, m_InMatrix, cbs::CPointer<ICoWorldXform>)),
                      "m_InMatrix", "", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<CoBox>(
                          CoBox::GetSTTI(), QE_GEN_PROPERTY_OFFSET(CoEnvprobe, m_InBox, cbs::CPointer<CoBox>)),
                      "m_InBox", "", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      cbs::CreateEntityPointerField(
                          QE_GEN_PROPERTY_OFFSET(CoEnvprobe, m_InBoxEntity, cbs::CPointer<cbs::CEntity>)),
                      "m_InBoxEntity", "f:EDIT;e:EDIT;c:Envprobe;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, new CRTTIFieldTriggerNative(), "Reload data", "c:Envprobe;l:Reloads envprobe data;",
                      rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new CRTTIFieldTriggerNative(), "Apply defaults", "c:Envprobe;l:Apply default data;",
                      rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>(0, &EnvprobeGetPriority, &EnvprobeSetPriority),
                      "Priority", "f:EDIT;e:EDIT|SLIDER;c:Envprobe;m:0;s:1;x:1000;", 0);
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(0, &EnvprobeGetScale, &EnvprobeSetScale),
                      "Scale", "f:EDIT;e:EDIT|SLIDER;c:Envprobe;m:0.01;s:0.01;x:1.0;", 0);
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(0, &EnvprobeGetRange, &EnvprobeSetRange),
                      "VisibilityRange", "f:EDIT;e:EDIT;c:Envprobe;", 0);
  rtti::RegisterField(rtti, new CRTTIFieldEntityPtrNative(0, &EnvprobeGetClipping, &EnvprobeSetClipping),
                      "m_ClippingXformEntity", "f:EDIT;e:BROWSE_OBJECT;c:Envprobe;", rtti::gen::kInitPlain);
  EnvprobeAddFlagField<kFlagDiffuse>(rtti, "EnableDiffuseProbe", "f:EDIT;e:EDIT;c:Envprobe;");
  EnvprobeAddFlagField<kFlagLQSpecular>(rtti, "EnableLQSpecularProbe", "f:EDIT;e:EDIT;c:Envprobe;");
  EnvprobeAddFlagField<kFlagHQSpecular>(rtti, "EnableHQSpecularProbe", "f:EDIT;e:EDIT;c:Envprobe;");
  EnvprobeAddFlagField<kFlagDynamicHQSpecular>(rtti, "EnableDynamicHQSpecularProbe", "f:EDIT;e:EDIT;c:Envprobe;");
  EnvprobeAddFlagField<kFlagBlending>(rtti, "BlendingEnabled", "f:EDIT;e:EDIT;c:Envprobe/Blending;");
  EnvprobeAddFlagField<kFlagMinusX>(rtti, "-X", "f:EDIT;e:EDIT;c:Envprobe/Blending;");
  EnvprobeAddFlagField<kFlagPlusX>(rtti, "+X", "f:EDIT;e:EDIT;c:Envprobe/Blending;");
  EnvprobeAddFlagField<kFlagMinusY>(rtti, "-Y", "f:EDIT;e:EDIT;c:Envprobe/Blending;");
  EnvprobeAddFlagField<kFlagPlusY>(rtti, "+Y", "f:EDIT;e:EDIT;c:Envprobe/Blending;");
  rtti::RegisterField(rtti, new CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>(0, &EnvprobeGetOpacity, &EnvprobeSetOpacity),
                      "IndSpcOpacity", "f:EDIT;e:EDIT|SLIDER;c:Envprobe;m:0;s:1;x:100;", 0);
}
#pragma GCC diagnostic pop
