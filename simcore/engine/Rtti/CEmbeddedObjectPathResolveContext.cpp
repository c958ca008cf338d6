#include "simcore/engine/Rtti/CEmbeddedObjectPathResolveContext.h"

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<CEmbeddedObjectPathResolveContext>, CEmbeddedObjectPathResolveContext,
                        CRTTIObject, 0, static_cast<EMem::TYPE>(93))

void CEmbeddedObjectPathResolveContext::RegisterSTTI(CRTTI*) {}
