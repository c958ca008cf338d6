#pragma once
// A message without payload: only its id says anything. Default-constructible on the stack.
#include "simcore/engine/CBS/Messages/MessageData.h"

namespace cbs::msg {

class MessageDataSignal : public MessageData {
 public:
  static constexpr MessageId s_ID = HashMessageName("cbs::msg::MessageDataSignal");
  MessageId GetId() const override { return s_ID; }
};

}  // namespace cbs::msg
