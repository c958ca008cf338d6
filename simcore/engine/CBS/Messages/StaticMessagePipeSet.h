#pragma once
// The static message-pipe set embedded in every class descriptor. This is the least form
// the reflection core needs (binding to the owning descriptor, compare report); the pipe
// table itself belongs to the component-message subsystem.
#include "platform/basekit/kvl/string.h"

class CRTTI;

namespace cbs::msg {

class IMessagePipeSet {
 public:
  virtual ~IMessagePipeSet() = default;
};

class StaticMessagePipeSet : public IMessagePipeSet {
 public:
  StaticMessagePipeSet() = default;
  ~StaticMessagePipeSet() override = default;
  // Binds the set to the descriptor that embeds it; called once by the descriptor's
  // constructor. Cannot fail.
  virtual void Bind(const CRTTI* owner) { m_Owner = owner; }
  const CRTTI* GetOwner() const { return m_Owner; }
  // Differences from another set as report lines; empty when equal (no pipes are held
  // here yet, so sets always agree).
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const IMessagePipeSet&) const {
    return kvl::string_base<char>();
  }

 private:
  const CRTTI* m_Owner = nullptr;
};

}  // namespace cbs::msg
