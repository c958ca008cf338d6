#include "simcore/engine/CBS/Messages/MessagePipe.h"

#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"

namespace cbs::msg {

namespace {

std::uint64_t ReceiverWord(const IMessageReceiver* receiver) {
  return reinterpret_cast<std::uintptr_t>(receiver) & ReceiverEntry::kPointerMask;
}

std::uint64_t RawWord(RawReceiver function) {
  return (reinterpret_cast<std::uintptr_t>(function) & ReceiverEntry::kPointerMask) |
         (ReceiverEntry::kKindRaw << ReceiverEntry::kKindShift);
}

void FreeReceiverList(ReceiverEntry* entry) {
  while (entry != nullptr) {
    ReceiverEntry* next = entry->m_Next;
    memory::impl::DeallocateMessageReceiver(entry);
    entry = next;
  }
}

// Raw receivers take the payload as MessageData; a payload that is not one (a bare
// IMessageData) has nothing they could read.
MessageData* PayloadAsMessageData(const Message& message) {
  const auto* data = dynamic_cast<const MessageData*>(message.GetData());
  // Handlers receive a mutable payload by contract; the sender still owns it.
  return const_cast<MessageData*>(data);
}

void DeliverToReceiver(const ReceiverEntry& entry, CRTTIObject* object, const Message& message) {
  const std::uint64_t pointer = entry.m_Receiver & ReceiverEntry::kPointerMask;
  if (pointer == 0) return;
  if ((entry.m_Receiver >> ReceiverEntry::kKindShift) == ReceiverEntry::kKindRaw) {
    MessageData* data = PayloadAsMessageData(message);
    if (data == nullptr) return;
    reinterpret_cast<RawReceiver>(static_cast<std::uintptr_t>(pointer))(object, *data);
  } else {
    reinterpret_cast<IMessageReceiver*>(static_cast<std::uintptr_t>(pointer))->OnReceive(object, message);
  }
}

}  // namespace

// --- Section: sender

void IMessageSender::Send(const IMessageData& data) const {
  const Message message(MessageHeader(this), &data);
  SendImpl(message);
}

void IMessageSender::Send() const {
  const MessageDataSignal signal;
  Send(signal);
}

void IMessageSender::RegisterReceiver(ReceiverOwner, IMessageReceiver&, contracts::ApiModifyMessagePipeReceivers) {}
void IMessageSender::UnregisterReceiver(ReceiverOwner, RawReceiver) {}
void IMessageSender::UnregisterReceiver(ReceiverOwner, IMessageReceiver&, contracts::ApiModifyMessagePipeReceivers) {}
void IMessageSender::RegisterRawReceiver(ReceiverOwner, RawReceiver) {}

// --- Section: outgoing pipe

MessagePipeOut::MessagePipeOut(MessagePipeOut&& other) noexcept : m_Receivers(other.m_Receivers) {
  other.m_Receivers = nullptr;
}

MessagePipeOut& MessagePipeOut::operator=(MessagePipeOut&& other) noexcept {
  if (this == &other) return *this;
  ClearReceivers();
  m_Receivers = other.m_Receivers;
  other.m_Receivers = nullptr;
  return *this;
}

MessagePipeOut::~MessagePipeOut() { ClearReceivers(); }

void MessagePipeOut::Append(detail::Handle owner, std::uint64_t word) {
  auto* entry = static_cast<ReceiverEntry*>(memory::impl::AllocateMessageReceiver());
  entry->m_Next = nullptr;
  entry->m_Owner = owner;
  entry->m_Receiver = word;
  ReceiverEntry** link = &m_Receivers;
  while (*link != nullptr) link = &(*link)->m_Next;
  *link = entry;
}

void MessagePipeOut::Remove(detail::Handle owner, std::uint64_t word) {
  ReceiverEntry** link = &m_Receivers;
  while (*link != nullptr) {
    ReceiverEntry* entry = *link;
    if (entry->m_Owner == owner && entry->m_Receiver == word) {
      *link = entry->m_Next;
      memory::impl::DeallocateMessageReceiver(entry);
    } else {
      link = &entry->m_Next;
    }
  }
}

void MessagePipeOut::RegisterReceiver(ReceiverOwner owner, IMessageReceiver& receiver,
                                      contracts::ApiModifyMessagePipeReceivers) {
  Append(owner.GetHandle(), ReceiverWord(&receiver));
}

void MessagePipeOut::RegisterReceiver(IMessageReceiver& receiver, contracts::ApiModifyMessagePipeReceivers) {
  Append(detail::kNullHandle, ReceiverWord(&receiver));
}

void MessagePipeOut::RegisterRawReceiver(ReceiverOwner owner, RawReceiver function) {
  if (function == nullptr) return;
  Append(owner.GetHandle(), RawWord(function));
}

void MessagePipeOut::UnregisterReceiver(ReceiverOwner owner, IMessageReceiver& receiver,
                                        contracts::ApiModifyMessagePipeReceivers) {
  Remove(owner.GetHandle(), ReceiverWord(&receiver));
}

void MessagePipeOut::UnregisterReceiver(ReceiverOwner owner, RawReceiver function) {
  Remove(owner.GetHandle(), RawWord(function));
}

void MessagePipeOut::ClearReceivers() {
  FreeReceiverList(m_Receivers);
  m_Receivers = nullptr;
}

void MessagePipeOut::SendImpl(const Message& message) const {
  for (const ReceiverEntry* entry = m_Receivers; entry != nullptr; entry = entry->m_Next) {
    if (entry->m_Owner == detail::kNullHandle) {
      DeliverToReceiver(*entry, nullptr, message);
      continue;
    }
    CComponentBase* owner = GetComponentsPool().GetComponentImpl(entry->m_Owner);
    if (owner == nullptr) continue;  // the owner died: skipped until unregistered
    CRTTIObject* target = owner->GetMessagePipeTarget();
    if (target == nullptr) continue;
    DeliverToReceiver(*entry, target, message);
  }
}

void SignalPipeOut::SendImpl(const Message& message) const {
  if (message.GetData() == nullptr || message.GetData()->GetId() != MessageDataSignal::ID()) return;
  MessagePipeOut::SendImpl(message);
}

// --- Section: incoming pipes

void impl::MessagePipeIn::OnReceive(CRTTIObject* object, const Message& message) {
  if (m_Dispatcher == nullptr || message.GetData() == nullptr) return;
  if (RttiMessageDispatcher::Handler handler = m_Dispatcher->FindHandler(message.GetData()->GetId())) {
    handler(object, &message);
    return;
  }
  RttiMessageDispatcher::Handler signalHandler = m_Dispatcher->FindHandler(MessageDataSignal::ID());
  if (signalHandler == nullptr) return;
  const MessageDataSignal signal;
  const Message asSignal(message.GetHeader(), &signal);
  signalHandler(object, &asSignal);
}

void impl::SignalPipeIn::OnReceive(CRTTIObject* object, const Message& message) {
  if (message.GetData() != nullptr && message.GetData()->GetId() == MessageDataSignal::ID()) {
    MessagePipeIn::OnReceive(object, message);
    return;
  }
  static const MessageDataSignal s_Signal;
  MessagePipeIn::OnReceive(object, Message(message.GetHeader(), &s_Signal));
}

void MessagePump::MessagePumpPipeIn::OnReceive(CRTTIObject* object, const Message& message) {
  MessagePipeIn::OnReceive(object, message);
  m_Pump->Forward(message);
}

}  // namespace cbs::msg
