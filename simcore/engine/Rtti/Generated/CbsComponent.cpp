// Registration of the component bases. Both are abstract: they have no default object and
// no system of their own.
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CBaseObject, CRTTIObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CComponentBase, cbs::CBaseObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CComponent, cbs::CComponentBase::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)

// Like CRTTIObject's: classes below may have default objects unless they say otherwise.
void cbs::CBaseObject::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(CLASS_FLAG_DEFAULT_OBJECT); }
void cbs::CComponentBase::RegisterSTTI(CRTTI*) {}
void cbs::CComponent::RegisterSTTI(CRTTI*) {}
