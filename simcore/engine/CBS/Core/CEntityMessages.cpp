// An entity's named message pipes: its own dynamic pipe set, made on demand in entity-system
// memory, and sending through the pipes of its set.
#include <new>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

static_assert(sizeof(msg::DynamicMessagePipeSet) <= 56, "the entity-system cells for pipe sets hold 56 bytes");

msg::IMessagePipeSet* CEntity::CreateMessagePipeSet() {
  if (m_MessagePipeSet == nullptr) {
    void* memory = memory::impl::AllocateDynamicMessagePipeSet();
    m_MessagePipeSet = ::new (memory) msg::DynamicMessagePipeSet();
    m_MessagePipeSet->InitWithStaticSource(m_Prefab);
  }
  return m_MessagePipeSet;
}

void CEntity::DestroyMessagePipeSet() {
  if (m_MessagePipeSet == nullptr) return;
  m_MessagePipeSet->~DynamicMessagePipeSet();
  memory::impl::DeallocateDynamicMessagePipeSet(m_MessagePipeSet);
  m_MessagePipeSet = nullptr;
}

const msg::StaticMessagePipeSet& CEntity::GetMessagePipeSet() const {
  if (m_MessagePipeSet != nullptr) return *m_MessagePipeSet;
  return CComponent::GetMessagePipeSet();
}

msg::MessageTransmitterPipe* CEntity::GetMessagePipe(const kvl::pstring& name) const {
  return m_MessagePipeSet != nullptr ? m_MessagePipeSet->GetMessagePipeTransmitter(name) : nullptr;
}

bool CEntity::Send(const msg::IMessageData& data, const kvl::pstring& pipeName) const {
  const msg::MessagePipe* pipe = GetMessagePipeSet().GetMessagePipe(this, pipeName);
  const msg::IMessageSender* sender = pipe != nullptr ? pipe->ToMessageSender() : nullptr;
  if (sender == nullptr) return false;
  sender->Send(data);
  return true;
}

bool CEntity::Send(const kvl::pstring& pipeName) const {
  const msg::MessageDataSignal signal;
  return Send(signal, pipeName);
}

}  // namespace cbs
