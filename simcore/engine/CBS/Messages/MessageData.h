#pragma once
// Base of every component message. Least form for the reflection core: a message names its
// type by a 64-bit id; the message system proper belongs to the component-message subsystem.
#include <cstdint>

namespace cbs::msg {

using MessageId = std::uint64_t;

class MessageData {
 public:
  virtual ~MessageData() = default;
  // The id of the message's type; equal ids mean the same message class.
  virtual MessageId GetId() const = 0;
};

}  // namespace cbs::msg
