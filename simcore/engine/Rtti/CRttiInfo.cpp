#include "simcore/engine/Rtti/CRttiInfo.h"

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Replication/CRefCntBuffer.h"
#include "simcore/engine/Replication/IGameObject.h"
#include "simcore/engine/Rtti/ReplRecord.h"

namespace Net::Repl {

const IGSObject* CRttiInfo::ToIGSObject(const IGameObject* object) {
  // Game objects implement the replication interface in their engine half.
  const auto* engine = dynamic_cast<const CGSObject*>(object);
  return engine != nullptr ? engine->ToIGSObject() : nullptr;
}

int CRttiInfo::Repl_ToBuffer(const IGameObject* object, CRefCntBuffer buffer) const {
  const IGSObject* script = ToIGSObject(object);
  if (script == nullptr || buffer.GetData() == nullptr) return 0;
  return Rtti::RecordToBuffer(m_Serializer, script, reinterpret_cast<char*>(buffer.GetData()),
                              static_cast<int>(buffer.GetSize()));
}

int CRttiInfo::Repl_FromBuffer(IGameObject* object, const CRefCntBuffer buffer) const {
  IGSObject* script = const_cast<IGSObject*>(ToIGSObject(object));
  if (script == nullptr) return 0;
  if (buffer.GetData() == nullptr) {
    if (Rtti::RecordBufferSize(m_Serializer, script) == 0) return 0;
    SC_LOG_ERROR("CRttiInfo: empty replication buffer for '{}'; nothing read", script->GetClassNameA());
    return -1;
  }
  return Rtti::RecordFromBuffer(m_Serializer, script, reinterpret_cast<const char*>(buffer.GetData()),
                                static_cast<int>(buffer.GetSize()));
}

int CRttiInfo::Repl_GetBufferSize(const IGameObject* object) const {
  const IGSObject* script = ToIGSObject(object);
  return script != nullptr ? Rtti::RecordBufferSize(m_Serializer, script) : 0;
}

}  // namespace Net::Repl
