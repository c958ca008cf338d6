#pragma once
// Message pipes: named connection points of a component. An outgoing pipe owns a list of
// receivers and delivers every message to each in turn, synchronously, in the sender's
// thread; an incoming pipe is a receiver that dispatches by message id to a handler of its
// owner's class. No locking: one thread at a time per pipe (the thread updating its world).
#include <cstdint>

#include "simcore/engine/CBS/Core/Handle.h"
#include "simcore/engine/CBS/Messages/Message.h"

namespace cbs::msg {

class RttiMessageDispatcher;

enum class EMessagePipeType : int { In = 0, Out = 1 };

class MessagePipe {
 public:
  virtual ~MessagePipe() = default;
  // The sending side; null for a pipe without one.
  virtual IMessageSender* ToMessageSender() { return nullptr; }
  virtual const IMessageSender* ToMessageSender() const { return nullptr; }
  // The receiving side; null for a pipe without one.
  virtual IMessageReceiver* ToMessageReceiver() { return nullptr; }
  virtual const IMessageReceiver* ToMessageReceiver() const { return nullptr; }
  virtual EMessagePipeType GetMessagePipeType() const = 0;
};

// One receiver of an outgoing pipe; 24-byte cells of entity-system memory.
struct ReceiverEntry {
  // Top two bits of m_Receiver: what the low 62 bits point at.
  static constexpr std::uint64_t kKindReceiver = 0;
  static constexpr std::uint64_t kKindRaw = 1;
  static constexpr unsigned kKindShift = 62;
  static constexpr std::uint64_t kPointerMask = (std::uint64_t{1} << kKindShift) - 1;

  ReceiverEntry* m_Next;
  detail::Handle m_Owner;   // null for a receiver without owner
  std::uint64_t m_Receiver; // 0 marks an invalidated entry
};
static_assert(sizeof(ReceiverEntry) == 24);

class MessagePipeOut : public MessagePipe, public IMessageSender {
 public:
  MessagePipeOut() = default;
  MessagePipeOut(const MessagePipeOut&) = delete;
  MessagePipeOut& operator=(const MessagePipeOut&) = delete;
  // Takes the other pipe's receivers; the other is left without any.
  MessagePipeOut(MessagePipeOut&& other) noexcept;
  // Frees this pipe's own receivers first, then takes the other's.
  MessagePipeOut& operator=(MessagePipeOut&& other) noexcept;
  ~MessagePipeOut() override;

  IMessageSender* ToMessageSender() override { return this; }
  const IMessageSender* ToMessageSender() const override { return this; }
  EMessagePipeType GetMessagePipeType() const override { return EMessagePipeType::Out; }
  static constexpr EMessagePipeType GetCompileTimeMessagePipeType() { return EMessagePipeType::Out; }

  // Appends a receiver; the owner's handle gates delivery (skipped once it stops resolving).
  void RegisterReceiver(ReceiverOwner owner, IMessageReceiver& receiver,
                        contracts::ApiModifyMessagePipeReceivers token) override;
  // Appends a receiver without owner.
  void RegisterReceiver(IMessageReceiver& receiver, contracts::ApiModifyMessagePipeReceivers token);
  void RegisterRawReceiver(ReceiverOwner owner, RawReceiver function) override;
  // Remove every entry with that owner and receiver; nothing when none matches.
  void UnregisterReceiver(ReceiverOwner owner, IMessageReceiver& receiver,
                          contracts::ApiModifyMessagePipeReceivers token) override;
  void UnregisterReceiver(ReceiverOwner owner, RawReceiver function) override;
  // Frees every entry; the list is empty afterwards.
  void ClearReceivers();

  bool HasReceivers() const { return m_Receivers != nullptr; }
  // The head entry; null when the list is empty.
  const ReceiverEntry* GetReceivers() const { return m_Receivers; }

 protected:
  // Delivers to each entry in list order. An owned entry delivers only while its owner
  // resolves, to the owner's message-pipe target; an entry without owner with no object.
  void SendImpl(const Message& message) const override;

 private:
  void Append(detail::Handle owner, std::uint64_t word);
  void Remove(detail::Handle owner, std::uint64_t word);

  ReceiverEntry* m_Receivers = nullptr;
};

// Passes only signals; any other message is dropped without a word.
class SignalPipeOut : public MessagePipeOut {
 public:
  SignalPipeOut() = default;
  SignalPipeOut(SignalPipeOut&&) noexcept = default;
  SignalPipeOut& operator=(SignalPipeOut&&) noexcept = default;

 protected:
  void SendImpl(const Message& message) const override;
};

namespace impl {

class MessagePipeIn : public MessagePipe, public IMessageReceiver {
 public:
  MessagePipeIn() = default;
  MessagePipeIn(const MessagePipeIn&) = default;
  MessagePipeIn& operator=(const MessagePipeIn&) = default;
  ~MessagePipeIn() override = default;

  IMessageReceiver* ToMessageReceiver() override { return this; }
  const IMessageReceiver* ToMessageReceiver() const override { return this; }
  EMessagePipeType GetMessagePipeType() const override { return EMessagePipeType::In; }
  static constexpr EMessagePipeType GetCompileTimeMessagePipeType() { return EMessagePipeType::In; }

  // The handler table of the owner's class for this pipe (borrowed); null ignores messages.
  void Setup(const RttiMessageDispatcher* dispatcher) { m_Dispatcher = dispatcher; }
  const RttiMessageDispatcher* GetDispatcher() const { return m_Dispatcher; }

  // Calls the handler of the message's id with (object, message); without one, the signal
  // handler with a signal carrying the same header; otherwise the message is dropped.
  void OnReceive(CRTTIObject* object, const Message& message) override;

 private:
  const RttiMessageDispatcher* m_Dispatcher = nullptr;
};

// Turns every message into a signal before dispatching it.
class SignalPipeIn : public MessagePipeIn {
 public:
  void OnReceive(CRTTIObject* object, const Message& message) override;
};

}  // namespace impl

// Older spelling kept by reflected pipe fields.
using MessagePipeIn = impl::MessagePipeIn;

// An incoming pipe joined to an outgoing one: what arrives is handled by the owner, then
// forwarded, header unchanged, to the outgoing pipe's receivers.
class MessagePump {
 public:
  class MessagePumpPipeIn : public impl::MessagePipeIn {
   public:
    explicit MessagePumpPipeIn(MessagePump* pump) : m_Pump(pump) {}
    void OnReceive(CRTTIObject* object, const Message& message) override;

   private:
    MessagePump* m_Pump;
  };

  MessagePump() = default;
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;

  MessagePumpPipeIn& GetPipeIn() { return m_In; }
  MessagePipeOut& GetPipeOut() { return m_Out; }

 protected:
  // The out pipe frees its receivers with it.
  virtual ~MessagePump() = default;
  virtual void Forward(const Message& message) { m_Out.Send(message); }

 private:
  MessagePumpPipeIn m_In{this};
  MessagePipeOut m_Out;
};

}  // namespace cbs::msg
