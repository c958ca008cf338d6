#pragma once
// A component's message pipe; its sender part sends into it. Least form: sending reaches the
// pipe's Transmit, which delivers nowhere until the message subsystem routes it.
#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"

namespace cbs::msg {

class MessageTransmitterPipe : public MessagePipe, public IMessageSender {
 public:
  const IMessageSender& GetSender() const { return *this; }

 protected:
  void SendMessage(const Message& message) const override { Transmit(message); }
  // Delivers `message` to the pipe's receivers; none in this form.
  virtual void Transmit(const Message& message) const { (void)message; }
};

}  // namespace cbs::msg
