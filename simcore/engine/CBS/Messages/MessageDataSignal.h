#pragma once
// A message without payload: only its id says anything. Default-constructible on the stack.
#include "simcore/engine/CBS/Messages/MessageData.h"

namespace cbs::msg {

class MessageDataSignal : public MessageData {
  QE_RTTI_DECLARE_CLASS(cbs::msg::MessageDataSignal)

 public:
  static constexpr MessageId s_ID = HashMessageName("cbs::msg::MessageDataSignal");
  static constexpr MessageId ID() { return s_ID; }
  MessageId GetId() const override { return s_ID; }
};

static_assert(MessageDataSignal::ID() == 0x5FA3C68C12D03895ull);

}  // namespace cbs::msg
