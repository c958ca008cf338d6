#include <cstring>
#include <new>

#include "platform/basekit/kvl/format.h"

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

MessagePipe* StaticMessagePipeSet::GetMessagePipe(CRTTIObject* owner, const kvl::pstring& name,
                                                  unsigned short& hint) const {
  if (owner == nullptr || m_Owner == nullptr) return nullptr;
  const CRTTIFieldMessagePipe* field = m_Owner->FindPipe(name, hint);
  return field != nullptr ? field->GetPipe(owner) : nullptr;
}

namespace {

// Appends the pipes of `owner`'s class (own fields first, then each base's) of one kind.
void MpsAppendPipes(CRTTIObject* owner, ERTTIType type, kvl::vector<MessagePipe*>& out) {
  const CRTTI* cls = owner != nullptr ? owner->GetRTTI() : nullptr;
  for (; cls != nullptr; cls = cls->GetBaseClassPtr())
    for (const CRTTIFieldMessagePipe* field : cls->GetPipes())
      if (field != nullptr && field->GetType() == type)
        if (MessagePipe* pipe = field->GetPipe(owner)) out.push_back(pipe);
}

const char* MpsSetTypeName(const IMessagePipeSet& set) {
  if (dynamic_cast<const DynamicMessagePipeSet*>(&set) != nullptr) return "cbs::msg::DynamicMessagePipeSet";
  if (dynamic_cast<const StaticMessagePipeSet*>(&set) != nullptr) return "cbs::msg::StaticMessagePipeSet";
  return "cbs::msg::IMessagePipeSet";
}

// Hints naming a prefab declaration: bit 15 set, bit 14 the direction (set = in), the index
// in the low 12 bits.
constexpr unsigned short kMpsDeclarationHint = 0x8000;
constexpr unsigned short kMpsDeclarationInHint = 0x4000;

}  // namespace

void StaticMessagePipeSet::GetMessagePipesIn(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const {
  MpsAppendPipes(owner, RTTI_TYPE_MESSAGE_PIPE_IN, out);
}

void StaticMessagePipeSet::GetMessagePipesOut(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const {
  MpsAppendPipes(owner, RTTI_TYPE_MESSAGE_PIPE_OUT, out);
}

kvl::string_base<char> StaticMessagePipeSet::ClassWriterCompare(const CRTTI*, const CRTTI*,
                                                                const IMessagePipeSet& other) const {
  kvl::string_base<char> report;
  const char* mine = MpsSetTypeName(*this);
  const char* theirs = MpsSetTypeName(other);
  if (std::strcmp(mine, theirs) != 0)
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(mine, theirs));
  const auto* otherStatic = dynamic_cast<const StaticMessagePipeSet*>(&other);
  if (otherStatic == nullptr) {
    kvl::vformat_to(report, "RHS is not an instance of {} class\n", fmt::make_format_args("StaticMessagePipeSet"));
    return report;
  }
  const CRTTI* a = m_Owner;
  const CRTTI* b = otherStatic->m_Owner;
  if ((a == nullptr) != (b == nullptr)) {
    kvl::vformat_to(report, "Mismatch in rtti pointers {}\n", fmt::make_format_args("m_Rtti"));
  } else if (a != nullptr && std::strcmp(a->GetClassNameA(), b->GetClassNameA()) != 0) {
    const char* nameA = a->GetClassNameA();
    const char* nameB = b->GetClassNameA();
    kvl::vformat_to(report, "Mismatch in class names {}, LHS: {}, RHS: {}\n",
                    fmt::make_format_args("m_Rtti", nameA, nameB));
  }
  return report;
}

// A pipe held by its own object takes the table of the nearest class, from the object's class
// up, that handles the pipe's key, so a derived class's handlers win. A pipe held by the field
// is one object shared by every class below the declaring one, and pipe keys are numbered per
// class (a derived class's key 0 is another pipe than its base's key 0): such a pipe keeps the
// table found from its declaring class, else constructing one derived object would hand every
// object of the chain the derived class's handlers for an unrelated pipe.
void StaticMessagePipeSet::SetupMessagePipeSetUser(CRTTIObject* object) const {
  if (object == nullptr || m_Owner == nullptr) return;
  for (const CRTTI* cls = m_Owner; cls != nullptr; cls = cls->GetBaseClassPtr()) {
    for (const CRTTIFieldMessagePipe* field : cls->GetPipes()) {
      // Virtual pipe fields (flag RTTI_FLAG_VIRTUAL) stand for another object's pipe, whose own
      // class wires it.
      const auto* in = dynamic_cast<const CRTTIFieldMessagePipeIn*>(field);
      if (in == nullptr || in->GetType() != RTTI_TYPE_MESSAGE_PIPE_IN || (in->GetFlags() & RTTI_FLAG_VIRTUAL) != 0)
        continue;
      auto* pipe = dynamic_cast<impl::MessagePipeIn*>(in->GetPipe(object));
      if (pipe == nullptr) continue;
      const bool shared = in->GetPipe(static_cast<CRTTIObject*>(nullptr)) == pipe;
      pipe->Setup((shared ? cls : m_Owner)->FindMessageDispatcherForPipe(in->GetPipeKey()));
    }
  }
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

MessageTransmitterPipe* DynamicMessagePipeSet::GetMessagePipeTransmitter(const kvl::pstring& name,
                                                                         unsigned short& hint) const {
  if (m_DynamicSource == nullptr) return nullptr;
  if (hint == kNoHint) {
    const MessagePipeId id = m_DynamicSource->FindPipeId(name);
    // An unknown name leaves the hint unresolved: a declaration added later is still found,
    // and no made-up index can ever be used.
    if (!id.IsValid()) return nullptr;
    hint = static_cast<unsigned short>(kMpsDeclarationHint | (id.IsPipeIn() ? kMpsDeclarationInHint : 0) |
                                       id.GetIndex());
    return GetMessagePipeTransmitter(id);
  }
  if ((hint & kMpsDeclarationHint) == 0) return nullptr;
  const MessagePipeId id = MessagePipeId::Make(hint & 0x3FFFu & MessagePipeId::kIndexMask,
                                               (hint & kMpsDeclarationInHint) != 0);
  const PrefabMessagePipe* declared = m_DynamicSource->GetPrefabMessagePipe(id);
  if (declared == nullptr || !(declared->GetName() == name)) return nullptr;
  return GetMessagePipeTransmitter(id);
}

MessagePipe* DynamicMessagePipeSet::GetMessagePipe(CRTTIObject* owner, const kvl::pstring& name,
                                                   unsigned short& hint) const {
  if (hint == kNoHint) {
    unsigned short fieldHint = kNoHint;
    if (MessagePipe* declared = StaticMessagePipeSet::GetMessagePipe(owner, name, fieldHint)) {
      hint = fieldHint;
      return declared;
    }
    return GetMessagePipeTransmitter(name, hint);
  }
  if ((hint & kMpsDeclarationHint) == 0) return StaticMessagePipeSet::GetMessagePipe(owner, name, hint);
  return GetMessagePipeTransmitter(name, hint);
}

void DynamicMessagePipeSet::GetMessagePipesIn(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const {
  StaticMessagePipeSet::GetMessagePipesIn(owner, out);
  for (MessageTransmitterPipe* pipe : m_PipesIn) out.push_back(pipe);
}

void DynamicMessagePipeSet::GetMessagePipesOut(CRTTIObject* owner, kvl::vector<MessagePipe*>& out) const {
  StaticMessagePipeSet::GetMessagePipesOut(owner, out);
  for (MessageTransmitterPipe* pipe : m_PipesOut) out.push_back(pipe);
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
