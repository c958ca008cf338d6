#include <new>

#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"
#include "simcore/engine/CBS/Prefab/PrefabMessagePipeSet.h"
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

bool StaticMessagePipeSet::IsPipeDefined(const kvl::pstring& name) const {
  return m_Owner != nullptr && m_Owner->FindPipe(name) != nullptr;
}

const char* StaticMessagePipeSet::GetMessagePipeName(const CRTTIObject* owner, const MessagePipe* pipe) const {
  if (owner == nullptr || pipe == nullptr || m_Owner == nullptr) return nullptr;
  for (const CRTTI* cls = m_Owner; cls != nullptr; cls = cls->GetBaseClassPtr())
    for (const CRTTIFieldMessagePipe* field : cls->GetPipes())
      if (field != nullptr && field->GetPipe(owner) == pipe) return field->GetName() != nullptr ? field->GetName() : "";
  return nullptr;
}

DynamicMessagePipeSet::~DynamicMessagePipeSet() {
  Resize(m_PipesIn, 0);
  Resize(m_PipesOut, 0);
}

void DynamicMessagePipeSet::Resize(TransmitterList& list, unsigned count) {
  while (list.size() > count) {
    MessageTransmitterPipe* pipe = list.back();
    list.pop_back();
    pipe->~MessageTransmitterPipe();
    memory::impl::Deallocate(memory::kEntityFieldsContainer, pipe);
  }
  while (list.size() < count) {
    void* block = memory::impl::Allocate(memory::kEntityFieldsContainer, sizeof(MessageTransmitterPipe));
    list.push_back(::new (block) MessageTransmitterPipe());
  }
}

void DynamicMessagePipeSet::SetPipesIn(std::span<const PrefabMessagePipe> pipes) {
  Resize(m_PipesIn, static_cast<unsigned>(pipes.size()));
}

void DynamicMessagePipeSet::SetPipesOut(std::span<const PrefabMessagePipe> pipes) {
  Resize(m_PipesOut, static_cast<unsigned>(pipes.size()));
}

MessageTransmitterPipe* DynamicMessagePipeSet::GetMessagePipeTransmitter(MessagePipeId id) const {
  if (!id.IsValid()) return nullptr;
  const TransmitterList& list = id.IsPipeIn() ? m_PipesIn : m_PipesOut;
  // A declaration added to the prefab after this set was sized has no transmitter yet.
  return id.GetIndex() < list.size() ? list[id.GetIndex()] : nullptr;
}

MessageTransmitterPipe* DynamicMessagePipeSet::GetMessagePipeTransmitter(const kvl::pstring& name) const {
  if (m_DynamicSource == nullptr) return nullptr;
  return GetMessagePipeTransmitter(m_DynamicSource->FindPipeId(name));
}

MessagePipe* DynamicMessagePipeSet::GetMessagePipe(const CRTTIObject* owner, const kvl::pstring& name) const {
  if (MessagePipe* declared = StaticMessagePipeSet::GetMessagePipe(owner, name)) return declared;
  return GetMessagePipeTransmitter(name);
}

bool DynamicMessagePipeSet::IsPipeDefined(const kvl::pstring& name) const {
  return StaticMessagePipeSet::IsPipeDefined(name) || GetMessagePipeTransmitter(name) != nullptr;
}

const char* DynamicMessagePipeSet::GetMessagePipeName(const CRTTIObject* owner, const MessagePipe* pipe) const {
  if (const char* declared = StaticMessagePipeSet::GetMessagePipeName(owner, pipe)) return declared;
  if (pipe == nullptr || m_DynamicSource == nullptr) return nullptr;
  for (unsigned i = 0; i < m_PipesIn.size(); ++i)
    if (m_PipesIn[i] == pipe) return m_DynamicSource->GetPipeName(MessagePipeId::Make(i, true));
  for (unsigned i = 0; i < m_PipesOut.size(); ++i)
    if (m_PipesOut[i] == pipe) return m_DynamicSource->GetPipeName(MessagePipeId::Make(i, false));
  return nullptr;
}

}  // namespace cbs::msg
