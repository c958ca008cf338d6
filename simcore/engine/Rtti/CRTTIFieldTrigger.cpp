#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"

#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

// The TRIGGER_BUTTON editor widget.
constexpr ERTTIEditFlags kTriggerButtonWidget = 0x80;

CRTTIFieldTrigger::CRTTIFieldTrigger() {
  m_Type = RTTI_TYPE_TRIGGER;
  m_Flags = RTTI_FLAG_EDIT | RTTI_FLAG_SERIALIZE;
  m_EditFlags = kTriggerButtonWidget;
}

template class CRTTIFieldVirtual<int, CRTTIFieldTrigger>;

CRTTIField* CRTTIFieldTrigger::CreateVirtualField() const { return new CRTTIFieldVirtual<int, CRTTIFieldTrigger>(); }
