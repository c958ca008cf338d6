#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Game/IScriptManager.h"

namespace rtti::gen {

GeneratedDescriptor::~GeneratedDescriptor() {
  if (g_EngineRunning) return;  // CRTTI's destructor shuts the descriptor down
  ClearFieldsList();
  for (SPipeDispatcher& e : m_PipeDispatchers) {
    delete e.m_Dispatcher;
    e.m_Dispatcher = nullptr;
  }
}

unsigned char MarkForceUsage(::rtti::Type& type) {
  IScriptManager::RegisterForceUsage(type);
  return 1;
}

void ReportMissingSystem(const char* className) {
  SC_LOG_FATAL("Component system of {} could not be created (out of memory)", className ? className : "");
}

CRTTIFieldMessagePipeIn* AddPipeIn(CRTTI* cls, const char* name, unsigned pipeKey, const ::rtti::SPipeMessageHandler* handlers,
                                   int count) {
  if (cls == nullptr) return nullptr;
  auto* field = new CRTTIFieldMessagePipeInStatic<cbs::msg::impl::MessagePipeIn>(pipeKey);
  if (!::rtti::RegisterField(cls, field, name, "", kInitPlain)) return nullptr;
  cbs::msg::RttiMessageDispatcher* dispatcher = cls->GetMessageDispatcherForPipe(pipeKey);
  // Without its class's table the shared pipe would ignore every message.
  static_cast<cbs::msg::impl::MessagePipeIn*>(field->GetPipe(static_cast<CRTTIObject*>(nullptr)))->Setup(dispatcher);
  for (int i = 0; dispatcher != nullptr && handlers != nullptr && i < count; ++i)
    if (dispatcher->FindHandler(handlers[i].m_MessageId) == nullptr)
      dispatcher->AddHandler(handlers[i].m_MessageId, handlers[i].m_Handler);
  return field;
}

CRTTIField* AddPipeOut(CRTTI* cls, const char* name, int offset) {
  if (cls == nullptr) return nullptr;
  auto* field = new CRTTIFieldMessagePipeOutNative<cbs::msg::MessagePipeOut>(offset);
  if (!::rtti::RegisterField(cls, field, name, "", kInitPlain)) return nullptr;
  return field;
}

}  // namespace rtti::gen
