#pragma once
// Pipes typed by the one message class they carry. The outgoing form passes on only messages
// of class T and drops any other without a word; the incoming form is an ordinary incoming
// pipe whose class registers a handler for T.
#include "simcore/engine/CBS/Messages/MessagePipe.h"

namespace cbs::msg {

template <class T>
class SingleMessagePipeOut : public MessagePipeOut {
 public:
  SingleMessagePipeOut() = default;
  SingleMessagePipeOut(SingleMessagePipeOut&&) noexcept = default;
  SingleMessagePipeOut& operator=(SingleMessagePipeOut&&) noexcept = default;

 protected:
  void SendImpl(const Message& message) const override {
    if (message.GetData() == nullptr || message.GetData()->GetId() != T::ID()) return;
    MessagePipeOut::SendImpl(message);
  }
};

template <class T>
class SingleMessagePipeIn : public impl::MessagePipeIn {};

}  // namespace cbs::msg
