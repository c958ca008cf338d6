// Registration of the component bases. Both are abstract: they have no default object and
// no system of their own.
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CComponentBase, CRTTIObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CComponent, cbs::CComponentBase::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)

void cbs::CComponentBase::RegisterSTTI(CRTTI*) {}
void cbs::CComponent::RegisterSTTI(CRTTI*) {}
