#include "simcore/engine/Replication/IRelevanceStrategy.h"

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<IRelevanceStrategy>, IRelevanceStrategy, CEmbeddedObject::GetSTTI(),
                           CLASS_ID_AUTO, false, true, false, EMem::MEM_REPLICATION)

void IRelevanceStrategy::RegisterSTTI(CRTTI*) {}
