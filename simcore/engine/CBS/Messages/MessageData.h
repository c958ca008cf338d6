#pragma once
// Base of every component message. Least form for the reflection core: a message names its
// type by a 64-bit id; the message system proper belongs to the component-message subsystem.
#include <cstdint>

#include "simcore/engine/CBS/Messages/IMessageData.h"

namespace cbs::msg {

class MessageData : public IMessageData {
 public:
  ~MessageData() override = default;
  // The id of the message's type; equal ids mean the same message class.
  MessageId GetId() const override = 0;
};

}  // namespace cbs::msg
