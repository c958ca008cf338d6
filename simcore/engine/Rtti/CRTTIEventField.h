#pragma once
// Event fields and event handlers of a class: sources of component messages and the
// functions that receive them, identified by the 64-bit FNV-1a hash of their name. The
// class lists them (AddEventField/AddEventHandler) but does not own them. Least forms: the
// bind and message functions of the templates are not carried yet.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace rtti {

using EventFieldId = std::uint64_t;
using EventHandlerId = std::uint64_t;

// 64-bit FNV-1a over the name's bytes.
inline std::uint64_t EventNameHash(kvl::string_view_base<char> name) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
  return h;
}

class CRTTIEventField {
 public:
  CRTTIEventField(CRTTI* owner, kvl::string_view_base<char> name, std::uint64_t messageId)
      : m_Owner(owner), m_Id(EventNameHash(name)), m_MessageId(messageId) {}
  virtual ~CRTTIEventField() = default;
  // The id of the message the event carries.
  virtual std::uint64_t GetMessageId() const { return m_MessageId; }
  const CRTTI* GetOwner() const { return m_Owner; }
  EventFieldId GetId() const { return m_Id; }

 private:
  CRTTI* m_Owner;
  EventFieldId m_Id;
  std::uint64_t m_MessageId;
};

class CRTTIEventHandler {
 public:
  CRTTIEventHandler(CRTTI* owner, kvl::string_view_base<char> name, std::uint64_t messageId)
      : m_Owner(owner), m_Id(EventNameHash(name)), m_MessageId(messageId) {}
  virtual ~CRTTIEventHandler() = default;
  // The id of the message the handler receives.
  virtual std::uint64_t GetMessageId() const { return m_MessageId; }
  const CRTTI* GetOwner() const { return m_Owner; }
  EventHandlerId GetId() const { return m_Id; }

 private:
  CRTTI* m_Owner;
  EventHandlerId m_Id;
  std::uint64_t m_MessageId;
};

}  // namespace rtti
