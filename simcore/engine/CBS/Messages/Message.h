#pragma once
// A message as handed to a sender: the header naming the sender, and the payload. Least form:
// delivery to receivers belongs to the pipes of the component-message subsystem.
#include "simcore/engine/CBS/Messages/IMessageData.h"

namespace cbs::msg {

class Message;

// The sending side of a pipe.
class IMessageSender {
 public:
  virtual ~IMessageSender() = default;
  // Passes the message to this sender's own send operation.
  void Send(const Message& message) const { SendMessage(message); }

 protected:
  virtual void SendMessage(const Message& message) const = 0;
};

class MessageHeader {
 public:
  // A header naming `sender`; null means no sender.
  explicit MessageHeader(const IMessageSender* sender) : m_Sender(sender) {}
  const IMessageSender* GetSender() const { return m_Sender; }

 private:
  const IMessageSender* m_Sender;
};

class Message {
 public:
  // The payload is borrowed: it must outlive the message.
  Message(const MessageHeader& header, const IMessageData* data) : m_Header(header), m_Data(data) {}
  const MessageHeader& GetHeader() const { return m_Header; }
  const IMessageData* GetData() const { return m_Data; }

 private:
  MessageHeader m_Header;
  const IMessageData* m_Data;
};

}  // namespace cbs::msg
