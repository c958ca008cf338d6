#pragma once
// Pipes typed by the one message class they carry. Both forms pass on only messages of class
// T (by message id) and drop any other without a word: the outgoing form before its receivers,
// the incoming form before its class's handlers (so a signal handler never sees them either).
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

namespace impl {

template <class T>
class SingleMessagePipeIn : public MessagePipeIn {
 public:
  // Dispatches a message of class T as the base does; drops anything else.
  void OnReceive(CRTTIObject* object, const Message& message) override {
    if (message.GetData() == nullptr || message.GetData()->GetId() != T::ID()) return;
    MessagePipeIn::OnReceive(object, message);
  }
};

}  // namespace impl

// Spelling without the namespace, as for MessagePipeIn.
template <class T>
using SingleMessagePipeIn = impl::SingleMessagePipeIn<T>;

}  // namespace cbs::msg
