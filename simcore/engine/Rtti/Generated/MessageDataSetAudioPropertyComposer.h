#pragma once
// MessageDataSetAudioPropertyComposer: composes MessageDataSetAudioProperty from its
// properties and sends it on m_PipeMessage.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/CoMessageComposer.h"

class MessageDataSetAudioPropertyComposer : public cbs::msg::CoMessageComposer {
  QE_GEN_DECLARE_COMPONENT(MessageDataSetAudioPropertyComposer,
                           ::cbs::CComponentBaseSystem<MessageDataSetAudioPropertyComposer,
                                                       ::cbs::CSystemWorldData<MessageDataSetAudioPropertyComposer>>)

 public:
  void ComposeAndSend() override;

  cbs::msg::MessagePipeOut m_PipeMessage;
  cbs::prop::PropertyIn<kvl::string_base<char>> m_SwitchName;
  cbs::prop::PropertyIn<kvl::string_base<char>> m_SwichValue;  // the stored field name lacks the t
  cbs::prop::PropertyIn<kvl::string_base<char>> m_ParamName;
  cbs::prop::PropertyIn<float> m_ParamValue;
  cbs::prop::PropertyIn<kvl::string_base<char>> m_SoundEventName;
};
