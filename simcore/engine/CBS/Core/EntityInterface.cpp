#include "simcore/engine/CBS/Core/EntityInterface.h"

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::EntityInterface, CRTTIObject::GetSTTI(), CLASS_ID_AUTO, false, false, false,
                           EMem::MEM_CBS)

void cbs::EntityInterface::RegisterSTTI(CRTTI*) {}
