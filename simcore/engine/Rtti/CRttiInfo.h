#pragma once
// Net::Repl::CRttiInfo: the replication record maker of one replicated game-object class.
// Least form: it binds the class to its serializer; the record reading and writing belongs
// to the buffer-serialization code.
#include "simcore/engine/Rtti/Fwd.h"

namespace Net::Repl {

class CRttiInfo {
 public:
  CRttiInfo(const CRTTI* owner, const Rtti::Serializer* serializer) : m_Owner(owner), m_Serializer(serializer) {}
  virtual ~CRttiInfo() = default;
  const CRTTI* GetOwner() const { return m_Owner; }
  // May be null: a replicated class without replicated fields writes nothing.
  const Rtti::Serializer* GetSerializer() const { return m_Serializer; }

 private:
  const CRTTI* m_Owner;
  const Rtti::Serializer* m_Serializer;
};

}  // namespace Net::Repl
