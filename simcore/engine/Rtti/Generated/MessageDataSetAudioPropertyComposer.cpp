#include "simcore/engine/Rtti/Generated/MessageDataSetAudioPropertyComposer.h"

#include "simcore/engine/CBS/Messages/MessageDataSetAudioProperty.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(MessageDataSetAudioPropertyComposer, cbs::msg::CoMessageComposer::GetSTTI(),
                           "MessageDataSetAudioProperty.gen", 28, rtti::gen::kMemComponents, true)

void MessageDataSetAudioPropertyComposer::ComposeAndSend() {
  cbs::msg::MessageDataSetAudioProperty message;
  message.m_SwitchName = m_SwitchName.GetValue();
  message.m_SwitchValue = m_SwichValue.GetValue();
  message.m_ParamName = m_ParamName.GetValue();
  message.m_ParamValue = m_ParamValue.GetValue();
  message.m_SoundEventName = m_SoundEventName.GetValue();
  m_PipeMessage.Send(message);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void MessageDataSetAudioPropertyComposer::RegisterSTTI(CRTTI* rtti) {
  using X = MessageDataSetAudioPropertyComposer;
  using String = kvl::string_base<char>;
  rtti::gen::AddPipeOut(rtti, "m_PipeMessage", QE_GEN_MEMBER_OFFSET(X, m_PipeMessage));
  rtti->SetClassFlags(0x40);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_SwitchName, String)),
                      "m_SwitchName", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_SwichValue, String)),
                      "m_SwichValue", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_ParamName, String)), "m_ParamName",
                      "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_ParamValue, float)),
                      "m_ParamValue", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_SoundEventName, String)),
                      "m_SoundEventName", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
