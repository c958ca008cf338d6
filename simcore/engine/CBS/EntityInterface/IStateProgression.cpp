#include "simcore/engine/CBS/EntityInterface/IStateProgression.h"

#include <cstddef>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(::rtti::gen::GeneratedDescriptor, cbs::IStateProgression, cbs::EntityInterface::GetSTTI(),
                           CLASS_ID_AUTO, false, false, false, EMem::MEM_CBS)

namespace cbs {

IStateProgression::IStateProgression(const IStateProgression& other)
    : EntityInterface(),
      m_Ratio(other.m_Ratio),
      m_PreventExceeding(other.m_PreventExceeding),
      m_PipeIn(other.m_PipeIn),
      m_InflictProgression(other.m_InflictProgression),
      m_UnregisterReceiver(other.m_UnregisterReceiver),
      m_Progressing(other.m_Progressing),
      m_ProgressionState(other.m_ProgressionState),
      m_ProgressionDelta(other.m_ProgressionDelta) {}

IStateProgression& IStateProgression::operator=(const IStateProgression& other) {
  m_Ratio = other.m_Ratio;
  m_PreventExceeding = other.m_PreventExceeding;
  m_PipeIn = other.m_PipeIn;
  m_InflictProgression = other.m_InflictProgression;
  m_UnregisterReceiver = other.m_UnregisterReceiver;
  m_Progressing = other.m_Progressing;
  m_ProgressionState = other.m_ProgressionState;
  m_ProgressionDelta = other.m_ProgressionDelta;
  return *this;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void IStateProgression::RegisterSTTI(CRTTI* rtti) {
  using Self = IStateProgression;
  rtti::RegisterField(rtti, new CRTTIFieldPIVirtualField(static_cast<int>(offsetof(Self, m_Ratio)), RTTI_TYPE_FLOAT),
                      "cbs::IStateProgression::m_Ratio",
                      "e:EDIT;f:EDIT;c:ACTION MOVABLE;d:For receiving entity a ratio of progress done for 1% of "
                      "progress in producer.;",
                      0);
  rtti::RegisterField(rtti,
                      new CRTTIFieldPIVirtualField(static_cast<int>(offsetof(Self, m_PreventExceeding)), RTTI_TYPE_BOOL),
                      "cbs::IStateProgression::m_PreventExceeding",
                      "e:EDIT;f:EDIT;c:STATUS PROGRESSION;d:If this variable is true then receivers that have ratio > 1 "
                      "can't have bigger progression than 100%. That might be helpful in some edge cases.;",
                      0);
  rtti::RegisterField(rtti,
                      new CRTTIFieldPIMessagePipe(static_cast<int>(offsetof(Self, m_InflictProgression)), pi::MESSAGE_PIPE_IN),
                      "cbs::IStateProgression::m_InflictProgression", "", 0);
  rtti::RegisterField(rtti,
                      new CRTTIFieldPIMessagePipe(static_cast<int>(offsetof(Self, m_UnregisterReceiver)), pi::MESSAGE_PIPE_IN),
                      "cbs::IStateProgression::m_UnregisterReceiver", "", 0);
}
#pragma GCC diagnostic pop

}  // namespace cbs
