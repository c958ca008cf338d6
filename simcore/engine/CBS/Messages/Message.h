#pragma once
// A message as pipes pass it: the header naming the sender that first sent it, and the
// payload (borrowed: it must outlive the send). IMessageSender is whatever can send;
// IMessageReceiver whatever can receive.
#include "simcore/engine/CBS/Messages/IMessageData.h"

class CRTTIObject;

namespace cbs {
class CBaseObject;
template <class T>
class CPointer;
namespace contracts {
// Only code entitled to change receiver lists makes one; its value carries nothing.
struct ApiModifyMessagePipeReceivers {};
}  // namespace contracts
}  // namespace cbs

namespace cbs::msg {

class Message;
class MessageData;
class IMessageReceiver;

// A receiver that needs no receiver object: a handler function of the owner's class.
using RawReceiver = void (*)(CRTTIObject* object, MessageData& data);
// The pool handle of the object owning a receiver; null for receivers without owner.
using ReceiverOwner = CPointer<CBaseObject>;

class IMessageSender {
 public:
  virtual ~IMessageSender() = default;

  // Sends `data` with a header naming this sender.
  void Send(const IMessageData& data) const;
  // Sends a payload-less signal.
  void Send() const;
  // Sends `message` keeping its header, so receivers see the sender that first sent it.
  void Send(const Message& message) const { SendImpl(message); }

  // Receiver lists; senders without one ignore these.
  virtual void RegisterReceiver(ReceiverOwner owner, IMessageReceiver& receiver,
                                contracts::ApiModifyMessagePipeReceivers token);
  virtual void UnregisterReceiver(ReceiverOwner owner, RawReceiver function);
  virtual void UnregisterReceiver(ReceiverOwner owner, IMessageReceiver& receiver,
                                  contracts::ApiModifyMessagePipeReceivers token);
  virtual void RegisterRawReceiver(ReceiverOwner owner, RawReceiver function);

 protected:
  // Delivery; never fails (unreachable receivers are skipped).
  virtual void SendImpl(const Message& message) const = 0;
};

class IMessageReceiver {
 public:
  virtual ~IMessageReceiver() = default;
  // `object` is the receiving object, null for a receiver without owner.
  virtual void OnReceive(CRTTIObject* object, const Message& message) = 0;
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
