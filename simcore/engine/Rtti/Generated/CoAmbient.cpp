#include "simcore/engine/Rtti/Generated/CoAmbient.h"

#include "simcore/engine/Rtti/Generated/CAmbientMgr.h"

#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoAmbient, cbs::CComponent::GetSTTI(), "CoAmbient.gen", 5, rtti::gen::kMemComponents, true)

// Fields of properties reflect the stored value, found one pointer past the property start.
static_assert(alignof(vec3) <= alignof(void*), "vec3 property value must follow the interface pointer");

CoAmbient::~CoAmbient() {
  for (unsigned i = m_AudioExtraData.size(); i-- > 0;) CEmbeddedObject::DestroyEmbeddedObject(m_AudioExtraData[i]);
}

namespace {

void AmbientPositionSignal(CRTTIObject* receiver, const void*) {
  static_cast<CoAmbient*>(receiver)->OnPositionChanged();
}

constexpr rtti::SPipeMessageHandler kAmbientPositionHandlers[] = {{rtti::gen::kSignalMessageId, &AmbientPositionSignal}};

template <kvl::string_base<char> CoAmbient::*Member>
bool AmbientStoreText(CRTTIObject* holder, const kvl::string_base<char>& value) {
  static_cast<CoAmbient*>(holder)->*Member = value;
  return false;
}

using AmbientTextSetter = bool (*)(CRTTIObject*, const kvl::string_base<char>&);

}  // namespace

bool CoAmbient::SetEventName(CRTTIObject* holder, const kvl::string_base<char>& value) {
  return AmbientStoreText<&CoAmbient::m_EventName>(holder, value);
}
bool CoAmbient::SetAuxBusName(CRTTIObject* holder, const kvl::string_base<char>& value) {
  return AmbientStoreText<&CoAmbient::m_AuxBusName>(holder, value);
}
bool CoAmbient::SetInOutSwitchName(CRTTIObject* holder, const kvl::string_base<char>& value) {
  return AmbientStoreText<&CoAmbient::m_InOutSwitchName>(holder, value);
}
bool CoAmbient::SetAudioSwitchData(CRTTIObject* holder, const kvl::string_base<char>& value) {
  return AmbientStoreText<&CoAmbient::m_AudioSwitchData>(holder, value);
}
bool CoAmbient::SetAudioParamData(CRTTIObject* holder, const kvl::string_base<char>& value) {
  return AmbientStoreText<&CoAmbient::m_AudioParamData>(holder, value);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoAmbient::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<vec3, CRTTIFieldTyped<vec3>>(
                          QE_GEN_PROPERTY_OFFSET(CoAmbient, m_WorldPositionOverride, vec3)),
                      "m_WorldPositionOverride", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(CoAmbient, m_ActiveRadius, float)),
                      "m_ActiveRadius", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  // The editor offers only entities carrying the area interface; no such class exists yet, so
  // the list is not restricted here.
  rtti::RegisterField(rtti,
                      new CRTTIFieldVectorEntityPtrNative(QE_GEN_PROPERTY_OFFSET(CoAmbient, m_AreaEntities, EntityList)),
                      "m_AreaEntities", "e:EDIT|BROWSE_OBJECT;f:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoMarker>(
                          ICoMarker::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CoAmbient, m_AmbientZone, cbs::CPointer<ICoMarker>)),
                      "m_AmbientZone", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, cbs::CreateSignalPipeOutField(QE_GEN_MEMBER_OFFSET(CoAmbient, m_OnAreaEntered)),
                      "m_OnAreaEntered", "", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, cbs::CreateSignalPipeOutField(QE_GEN_MEMBER_OFFSET(CoAmbient, m_OnAreaLeft)), "m_OnAreaLeft",
                      "", rtti::gen::kInitPlain);
  rtti::gen::AddPipeIn(rtti, "m_PipePositionChanged", 0, kAmbientPositionHandlers, 1);
  RegisterRTTIInternal(rtti);
  // The table ends by making sure the class's system exists.
  GetSystemInstance();
}

void CoAmbient::RegisterRTTIInternal(CRTTI* rtti) {
  auto text = [rtti](const char* name, int offset, AmbientTextSetter setter, const char* info) {
    rtti::RegisterField(rtti, new CRTTIFieldStringNative(offset, nullptr, setter), name, info, rtti::gen::kInitPlain);
  };
  auto flag = [rtti](const char* name, int offset, const char* info) {
    rtti::RegisterField(rtti, new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(offset), name, info,
                        rtti::gen::kInitPlain);
  };
  auto real = [rtti](const char* name, int offset, const char* info) {
    rtti::RegisterField(rtti, new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(offset), name, info,
                        rtti::gen::kInitPlain);
  };
  auto integer = [rtti](const char* name, int offset, const char* info) {
    rtti::RegisterField(rtti, new CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>(offset), name, info,
                        rtti::gen::kInitPlain);
  };
  text("m_EventName", QE_GEN_MEMBER_OFFSET(CoAmbient, m_EventName), &CoAmbient::SetEventName,
       "e:BROWSE_SOUND;f:EDIT;c:Sound;");
  flag("m_SoundRadiusVis", QE_GEN_MEMBER_OFFSET(CoAmbient, m_SoundRadiusVis), "f:EDIT|DONT_SERIALIZE;e:CHECKBOX;c:Sound;");
  text("m_AuxBusName", QE_GEN_MEMBER_OFFSET(CoAmbient, m_AuxBusName), &CoAmbient::SetAuxBusName,
       "e:CALLBACK;f:EDIT;c:AmbientZone;");
  real("m_AuxBusValue", QE_GEN_MEMBER_OFFSET(CoAmbient, m_AuxBusValue), "e:EDIT;f:EDIT;c:AmbientZone;m:0;x:1;");
  integer("m_AmbientZonePriority", QE_GEN_MEMBER_OFFSET(CoAmbient, m_AmbientZonePriority),
          "e:EDIT;f:EDIT;c:AmbientZone;m:1;x:99999;");
  text("m_InOutSwitchName", QE_GEN_MEMBER_OFFSET(CoAmbient, m_InOutSwitchName), &CoAmbient::SetInOutSwitchName,
       "e:CALLBACK;f:EDIT;c:AmbientZone;");
  integer("m_AcousticInsulation", QE_GEN_MEMBER_OFFSET(CoAmbient, m_AcousticInsulation),
          "e:EDIT;f:EDIT;c:AmbientZone;m:0;x:100;");
  flag("m_ForceDynamic", QE_GEN_MEMBER_OFFSET(CoAmbient, m_ForceDynamic), "f:EDIT;e:CHECKBOX;c:AmbientZone;");
  flag("m_CalculateRooftopDistance", QE_GEN_MEMBER_OFFSET(CoAmbient, m_CalculateRooftopDistance),
       "f:EDIT;e:CHECKBOX;c:RoofTop;");
  real("m_BottomOffset", QE_GEN_MEMBER_OFFSET(CoAmbient, m_BottomOffset), "e:EDIT;f:EDIT;c:RoofTop;");
  text("m_AudioSwitchData", QE_GEN_MEMBER_OFFSET(CoAmbient, m_AudioSwitchData), &CoAmbient::SetAudioSwitchData,
       "e:EDIT;f:EDIT|QUEST;c:AudioExtraData;");
  text("m_AudioParamData", QE_GEN_MEMBER_OFFSET(CoAmbient, m_AudioParamData), &CoAmbient::SetAudioParamData,
       "e:EDIT;f:EDIT|QUEST;c:AudioExtraData;");
  rtti::RegisterField(rtti,
                      new CRTTIFieldEmbeddedTObjectContainer<CEmbeddedObject>(
                          CEmbeddedObject::GetSTTI(), QE_GEN_MEMBER_OFFSET(CoAmbient, m_AudioExtraData)),
                      "m_AudioExtraData", "f:EDIT;e:EDIT;c:AudioExtraData;", 0);
  rtti::RegisterField(rtti, new rtti::VectorFieldNative<vec3>(QE_GEN_MEMBER_OFFSET(CoAmbient, m_PortalPositions)),
                      "m_PortalPositions", "f:EDIT;f:EDIT;c:AmbientZone;", rtti::gen::kInitPlain);
  auto* context = new CRTTIFieldEnumNative<EAmbientZoneContext::TYPE, int>(
      QE_GEN_MEMBER_OFFSET(CoAmbient, m_AZContext), nullptr, nullptr, "EAmbientZoneContext::TYPE");
  if (rtti::RegisterField(rtti, context, "m_AZContext", "c:ReadOnly;f:EDIT;e:COMBO;l:Special Context for Ambient Zone;",
                          rtti::gen::kInitPlain)) {
    context->Add(EAmbientZoneContext::street, "EAmbientZoneContext::street", "street");
    context->Add(EAmbientZoneContext::none, "EAmbientZoneContext::none", "none");
    context->CreationDone();
  }
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<vec4, CRTTIFieldTyped<vec4>>(
                          QE_GEN_MEMBER_OFFSET(CoAmbient, m_CenterAndScale2D)),
                      "m_CenterAndScale2D", "c:ReadOnly;f:EDIT;e:EDIT;l:Original center and scale 2D;",
                      rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
