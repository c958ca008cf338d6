#include <new>

#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"

namespace cbs::msg {

static_assert(sizeof(DynamicMessagePipeSet) <= 56, "dynamic pipe sets live in 56-byte cells");

MessagePipe* StaticMessagePipeSet::GetMessagePipe(const CRTTIObject* owner, const kvl::pstring& name) const {
  if (owner == nullptr || m_Owner == nullptr) return nullptr;
  const CRTTIFieldMessagePipe* field = m_Owner->FindPipe(name);
  // The set hands out the owner's own pipe object; the owner is const only to the lookup.
  return field != nullptr ? field->GetPipe(const_cast<CRTTIObject*>(owner)) : nullptr;
}

DynamicMessagePipeSet::~DynamicMessagePipeSet() {
  for (kvl::vector<SNamedPipe>* list : {&m_PipesIn, &m_PipesOut}) {
    for (SNamedPipe& p : *list) {
      p.m_Pipe->~MessageTransmitterPipe();
      memory::impl::Deallocate(memory::kEntityFieldsContainer, p.m_Pipe);
    }
  }
}

MessageTransmitterPipe* DynamicMessagePipeSet::AddPipe(const kvl::pstring& name, bool in) {
  if (MessageTransmitterPipe* existing = GetMessagePipeTransmitter(name)) return existing;
  void* block = memory::impl::Allocate(memory::kEntityFieldsContainer, sizeof(MessageTransmitterPipe));
  auto* pipe = ::new (block) MessageTransmitterPipe();
  (in ? m_PipesIn : m_PipesOut).push_back(SNamedPipe{name, pipe});
  return pipe;
}

MessageTransmitterPipe* DynamicMessagePipeSet::GetMessagePipeTransmitter(const kvl::pstring& name) const {
  for (const kvl::vector<SNamedPipe>* list : {&m_PipesIn, &m_PipesOut})
    for (const SNamedPipe& p : *list)
      if (p.m_Name == name) return p.m_Pipe;
  return nullptr;
}

MessagePipe* DynamicMessagePipeSet::GetMessagePipe(const CRTTIObject* owner, const kvl::pstring& name) const {
  if (MessagePipe* declared = StaticMessagePipeSet::GetMessagePipe(owner, name)) return declared;
  return GetMessagePipeTransmitter(name);
}

}  // namespace cbs::msg
