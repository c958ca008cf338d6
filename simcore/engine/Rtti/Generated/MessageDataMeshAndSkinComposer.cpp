#include "simcore/engine/Rtti/Generated/MessageDataMeshAndSkinComposer.h"

#include "simcore/engine/CBS/Messages/MessageDataMeshAndSkin.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"

QE_GEN_IMPLEMENT_COMPONENT(MessageDataMeshAndSkinComposer, cbs::msg::CoMessageComposer::GetSTTI(),
                           "CbsMsgMeshAndSkin.gen", 17, rtti::gen::kMemComponents, true)

void MessageDataMeshAndSkinComposer::ComposeAndSend() {
  cbs::msg::MessageDataMeshAndSkin message;
  message.m_MeshName = m_MeshName.GetValue();
  message.m_SkinName = m_SkinName.GetValue();
  m_PipeMessage.Send(message);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void MessageDataMeshAndSkinComposer::RegisterSTTI(CRTTI* rtti) {
  using X = MessageDataMeshAndSkinComposer;
  using String = kvl::string_base<char>;
  rtti::gen::AddPipeOut(rtti, "m_PipeMessage", QE_GEN_MEMBER_OFFSET(X, m_PipeMessage));
  rtti->SetClassFlags(0x40);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_MeshName, String)), "m_MeshName",
                      "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_SkinName, String)), "m_SkinName",
                      "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
