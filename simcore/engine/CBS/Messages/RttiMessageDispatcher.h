#pragma once
// The message-handler table of one class for one pipe: registration routines add
// {message id, handler} entries; a message arriving on the pipe is routed to the first
// handler of its id. Least form for the reflection core; the pipe machinery that calls it
// belongs to the component-message subsystem.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"

class CRTTIObject;

namespace cbs::msg {

using MessageId = std::uint64_t;

class RttiMessageDispatcher {
 public:
  // `message` is the arriving `const cbs::msg::Message*`.
  using Handler = void (*)(CRTTIObject* receiver, const void* message);
  struct SEntry {
    MessageId m_Id;
    Handler m_Handler;
  };

  RttiMessageDispatcher() = default;
  virtual ~RttiMessageDispatcher() = default;
  RttiMessageDispatcher(const RttiMessageDispatcher&) = delete;
  RttiMessageDispatcher& operator=(const RttiMessageDispatcher&) = delete;

  void AddHandler(MessageId id, Handler handler) { m_Entries.push_back(SEntry{id, handler}); }
  // The first handler of that id; null when the class does not handle it.
  Handler FindHandler(MessageId id) const {
    for (const SEntry& e : m_Entries)
      if (e.m_Id == id) return e.m_Handler;
    return nullptr;
  }
  bool IsEmpty() const { return m_Entries.empty(); }

 private:
  kvl::vector<SEntry> m_Entries;
};

}  // namespace cbs::msg
