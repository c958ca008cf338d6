#pragma once
// An outgoing pipe that is also a receiver: what reaches it is passed on, header unchanged,
// to its own receivers. Entities hold one per pipe their prefab declares. Transmitters must
// not be connected in a cycle: the relay keeps no record of where a message has been.
#include "simcore/engine/CBS/Messages/MessagePipe.h"

namespace cbs::msg {

class MessageTransmitterPipe : public MessagePipeOut, public IMessageReceiver {
 public:
  MessageTransmitterPipe() = default;
  MessageTransmitterPipe(MessageTransmitterPipe&&) noexcept = default;
  MessageTransmitterPipe& operator=(MessageTransmitterPipe&&) noexcept = default;

  const IMessageSender& GetSender() const { return *this; }
  IMessageReceiver* ToMessageReceiver() override { return this; }
  const IMessageReceiver* ToMessageReceiver() const override { return this; }

  // Registers `receiver` without owner.
  void AddReceiver(IMessageReceiver& receiver) { RegisterReceiver(receiver, contracts::ApiModifyMessagePipeReceivers{}); }

 protected:
  void SendImpl(const Message& message) const override { Transmit(message); }
  // The relay step: delivery to this pipe's receivers.
  virtual void Transmit(const Message& message) const { MessagePipeOut::SendImpl(message); }

 private:
  void OnReceive(CRTTIObject* /*object*/, const Message& message) override { Send(message); }
};

}  // namespace cbs::msg
