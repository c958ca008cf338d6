#pragma once
// Event fields and event handlers of a class: outgoing events of its objects and incoming
// message entry points, identified by the 64-bit FNV-1a hash of their name (the name itself
// is not kept). The class lists them (AddEventField/AddEventHandler) but does not own them;
// the registering code allocates them for the life of the library.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace rtti {

using EventFieldId = std::uint64_t;
using EventHandlerId = std::uint64_t;

// 64-bit FNV-1a over the view's bytes (its length; no terminator).
inline std::uint64_t EventNameHash(kvl::string_view_base<char> name) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
  return h;
}

using EventCallback = void (*)(CRTTIObject*, cbs::msg::MessageData&);

class CRTTIEventField {
 public:
  // Raises the event on an owner object: calls the bound handler with the bound target.
  using RaiseFn = EventCallback;
  // Stores target and handler in the owner; true when no handler was bound before.
  using BindFn = bool (*)(CRTTIObject* owner, CRTTIObject* target, EventCallback handler);
  // Clears the owner's binding; true when a handler had been bound.
  using UnbindFn = bool (*)(CRTTIObject* owner);

  CRTTIEventField(CRTTI* owner, kvl::string_view_base<char> name, RaiseFn raise, BindFn bind, UnbindFn unbind)
      : m_Owner(owner), m_Id(EventNameHash(name)), m_Raise(raise), m_Bind(bind), m_Unbind(unbind) {}
  // An event without functions that carries the message id `messageId` (class tables only).
  CRTTIEventField(CRTTI* owner, kvl::string_view_base<char> name, cbs::msg::MessageId messageId)
      : m_Owner(owner), m_Id(EventNameHash(name)), m_MessageId(messageId) {}
  CRTTIEventField(const CRTTIEventField&) = default;
  CRTTIEventField& operator=(const CRTTIEventField&) = default;
  virtual ~CRTTIEventField() = default;

  // The id of the message type the event carries.
  virtual cbs::msg::MessageId GetMessageId() const { return m_MessageId; }

  const CRTTI* GetOwner() const { return m_Owner; }
  CRTTI* GetOwnerClass() const { return m_Owner; }
  EventFieldId GetId() const { return m_Id; }
  EventFieldId GetEventFieldId() const { return m_Id; }
  RaiseFn GetCallback() const { return m_Raise; }

  // Raises the event on `obj`; false (nothing called) when the message is of another type
  // or the event has no raise function.
  bool Invoke(CRTTIObject* obj, cbs::msg::MessageData& msg) const {
    if (GetMessageId() != msg.GetId() || !m_Raise) return false;
    m_Raise(obj, msg);
    return true;
  }
  // The bind function's answer; false without one.
  bool Bind(CRTTIObject* owner, CRTTIObject* target, EventCallback handler) const {
    return m_Bind ? m_Bind(owner, target, handler) : false;
  }
  // The unbind function's answer; false without one.
  bool Unbind(CRTTIObject* owner) const { return m_Unbind ? m_Unbind(owner) : false; }

 private:
  CRTTI* m_Owner = nullptr;
  EventFieldId m_Id = 0;
  RaiseFn m_Raise = nullptr;
  BindFn m_Bind = nullptr;
  UnbindFn m_Unbind = nullptr;
  cbs::msg::MessageId m_MessageId = 0;
};

class CRTTIEventHandler {
 public:
  CRTTIEventHandler(CRTTI* owner, kvl::string_view_base<char> name, EventCallback handler)
      : m_Owner(owner), m_Id(EventNameHash(name)), m_Handler(handler) {}
  // A handler without function that accepts `messageId` (class tables only).
  CRTTIEventHandler(CRTTI* owner, kvl::string_view_base<char> name, cbs::msg::MessageId messageId)
      : m_Owner(owner), m_Id(EventNameHash(name)), m_MessageId(messageId) {}
  CRTTIEventHandler(const CRTTIEventHandler&) = default;
  CRTTIEventHandler& operator=(const CRTTIEventHandler&) = default;
  virtual ~CRTTIEventHandler() = default;

  // The id of the message type the handler accepts.
  virtual cbs::msg::MessageId GetMessageId() const { return m_MessageId; }

  const CRTTI* GetOwner() const { return m_Owner; }
  CRTTI* GetOwnerClass() const { return m_Owner; }
  EventHandlerId GetId() const { return m_Id; }
  EventHandlerId GetEventHandlerId() const { return m_Id; }
  EventCallback GetCallback() const { return m_Handler; }

  // Delivers the message to `obj`; false (nothing called) when the message is of another
  // type or there is no handler function.
  bool Invoke(CRTTIObject* obj, cbs::msg::MessageData& msg) const {
    if (GetMessageId() != msg.GetId() || !m_Handler) return false;
    m_Handler(obj, msg);
    return true;
  }

 private:
  CRTTI* m_Owner = nullptr;
  EventHandlerId m_Id = 0;
  EventCallback m_Handler = nullptr;
  cbs::msg::MessageId m_MessageId = 0;
};

namespace detail {
// True when `obj`'s class is the descriptor's owner class or derives from it; false for a
// null object or descriptor.
bool ValidateEventBinding(const CRTTIObject* obj, const CRTTIEventField* descriptor);
bool ValidateEventBinding(const CRTTIObject* obj, const CRTTIEventHandler* descriptor);
}  // namespace detail

// Typed forms: T is a message class with `static cbs::msg::MessageId GetStaticId()`, the id
// its GetId returns.
template <class T>
class CRTTIEventFieldT : public CRTTIEventField {
 public:
  CRTTIEventFieldT(CRTTI* owner, kvl::string_view_base<char> name, RaiseFn raise, BindFn bind, UnbindFn unbind)
      : CRTTIEventField(owner, name, raise, bind, unbind) {}
  cbs::msg::MessageId GetMessageId() const override { return T::GetStaticId(); }
};

template <class T>
class CRTTIEventHandlerT : public CRTTIEventHandler {
 public:
  CRTTIEventHandlerT(CRTTI* owner, kvl::string_view_base<char> name, EventCallback handler)
      : CRTTIEventHandler(owner, name, handler) {}
  cbs::msg::MessageId GetMessageId() const override { return T::GetStaticId(); }
};

}  // namespace rtti
