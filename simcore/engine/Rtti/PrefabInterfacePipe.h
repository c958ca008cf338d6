#pragma once
// Message pipe members of prefab interfaces: each holds only the entity's transmitter pipe,
// stored when the interface is bound. Sending through an unbound member does nothing.
#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"

class CRTTIFieldPIMessagePipe;

namespace cbs::pi {

// The direction of an interface pipe member.
enum EMessagePipeType : int { MESSAGE_PIPE_IN = 0, MESSAGE_PIPE_OUT = 1 };

class IMessagePipe {
  // The interface's pipe field reads the stored pipe back when the interface is bound.
  friend class ::CRTTIFieldPIMessagePipe;

 public:
  virtual ~IMessagePipe() = default;
  // Stores the pipe (unchecked; null unbinds).
  virtual void SetPointer(cbs::msg::MessageTransmitterPipe* pipe) = 0;

 protected:
  // The stored pipe; null while unbound.
  virtual cbs::msg::MessageTransmitterPipe* GetPointer() const = 0;
};

class MessagePipeBase : public IMessagePipe {
 public:
  MessagePipeBase() = default;
  MessagePipeBase(const MessagePipeBase&) = default;
  MessagePipeBase(MessagePipeBase&&) = default;
  MessagePipeBase& operator=(const MessagePipeBase&) = default;
  MessagePipeBase& operator=(MessagePipeBase&&) = default;
  void SetPointer(cbs::msg::MessageTransmitterPipe* pipe) override { m_Pipe = pipe; }

 protected:
  cbs::msg::MessageTransmitterPipe* GetPointer() const override { return m_Pipe; }

 private:
  cbs::msg::MessageTransmitterPipe* m_Pipe = nullptr;
};

class MessagePipeIn : public MessagePipeBase {
 public:
  // Hands `message` unchanged to the pipe's sender; nothing while unbound.
  void Send(const cbs::msg::Message& message) const {
    if (cbs::msg::MessageTransmitterPipe* pipe = GetPointer()) pipe->GetSender().Send(message);
  }
  // Sends `data` (borrowed for the call) with a header naming the pipe's sender; nothing
  // while unbound.
  void Send(const cbs::msg::MessageData& data) const {
    cbs::msg::MessageTransmitterPipe* pipe = GetPointer();
    const cbs::msg::Message message(cbs::msg::MessageHeader(pipe ? &pipe->GetSender() : nullptr), &data);
    if (pipe) pipe->GetSender().Send(message);
  }
};

class MessagePipeOut : public MessagePipeBase {};

// An incoming pipe whose message is a signal without data.
class SignalPipeIn : public MessagePipeIn {
 public:
  // Sends one temporary signal message; nothing while unbound.
  void Send() const {
    const cbs::msg::MessageDataSignal signal;
    MessagePipeIn::Send(signal);
  }
  using MessagePipeIn::Send;
};

}  // namespace cbs::pi
