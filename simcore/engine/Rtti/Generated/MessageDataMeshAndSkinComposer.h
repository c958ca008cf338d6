#pragma once
// MessageDataMeshAndSkinComposer: composes MessageDataMeshAndSkin from its properties and
// sends it on m_PipeMessage.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/CoMessageComposer.h"

class MessageDataMeshAndSkinComposer : public cbs::msg::CoMessageComposer {
  QE_GEN_DECLARE_COMPONENT(MessageDataMeshAndSkinComposer,
                           ::cbs::CComponentBaseSystem<MessageDataMeshAndSkinComposer,
                                                       ::cbs::CSystemWorldData<MessageDataMeshAndSkinComposer>>)

 public:
  void ComposeAndSend() override;

  cbs::msg::MessagePipeOut m_PipeMessage;
  cbs::prop::PropertyIn<kvl::string_base<char>> m_MeshName;
  cbs::prop::PropertyIn<kvl::string_base<char>> m_SkinName;
};
