#pragma once
// MessageDataSetAudioProperty: sets a switch and a parameter of a sound and names the event
// to play. Least form: the members and the id; the class's registration and its handling
// belong to the audio components.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Messages/MessageData.h"

namespace cbs::msg {

class MessageDataSetAudioProperty : public MessageData {
 public:
  static constexpr MessageId ID() { return HashMessageName("MessageDataSetAudioProperty"); }
  MessageId GetId() const override { return ID(); }

  kvl::string_base<char> m_SwitchName;
  kvl::string_base<char> m_SwitchValue;
  kvl::string_base<char> m_ParamName;
  float m_ParamValue = 0.0f;
  kvl::string_base<char> m_SoundEventName;
};

}  // namespace cbs::msg
