#include "simcore/engine/CBS/Messages/MessageData.h"

#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::msg::MessageData, CRTTIObject::GetSTTI(), CLASS_ID_AUTO, false, false, false,
                           EMem::MEM_CBS)
void cbs::msg::MessageData::RegisterSTTI(CRTTI*) {}

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::msg::MessageDataSignal, cbs::msg::MessageData::GetSTTI(), CLASS_ID_AUTO, false,
                           false, false, EMem::MEM_CBS)
void cbs::msg::MessageDataSignal::RegisterSTTI(CRTTI*) {}
