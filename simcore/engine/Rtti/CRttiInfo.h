#pragma once
// Net::Repl::CRttiInfo: the replication record maker of one replicated game-object class.
// It binds the class to its serializer chain and writes and reads the object's record
// (Rtti/ReplRecord.h) into the replication manager's buffers.
#include "simcore/engine/Rtti/Fwd.h"

namespace Net::Repl {

class IGameObject;
class CRefCntBuffer;

class CRttiInfo {
 public:
  CRttiInfo(const CRTTI* owner, const Rtti::Serializer* serializer) : m_Owner(owner), m_Serializer(serializer) {}
  CRttiInfo(const CRttiInfo&) = default;
  CRttiInfo& operator=(const CRttiInfo&) = default;
  virtual ~CRttiInfo() = default;
  const CRTTI* GetOwner() const { return m_Owner; }
  // May be null: a replicated class without replicated fields writes nothing.
  const Rtti::Serializer* GetSerializer() const { return m_Serializer; }

  // Writes the object's record at the start of the buffer's data, within its size. Bytes
  // written; 0 when the buffer is too small (error logged), has no data or the object is no
  // script game object.
  int Repl_ToBuffer(const IGameObject* object, CRefCntBuffer buffer) const;
  // Reads a record from the buffer's data, never past its size. Bytes consumed; -1 (error
  // logged) for a record cut short or malformed; 0 for an object that is no script game object.
  int Repl_FromBuffer(IGameObject* object, const CRefCntBuffer buffer) const;
  // Bytes the object's record takes; 0 for an object that is no script game object.
  int Repl_GetBufferSize(const IGameObject* object) const;

 private:
  // The script object the replication object stands for; null when it is none.
  static const IGSObject* ToIGSObject(const IGameObject* object);

  const CRTTI* m_Owner;
  const Rtti::Serializer* m_Serializer;
};

}  // namespace Net::Repl
