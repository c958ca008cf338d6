#include "simcore/engine/Rtti/Generated/ReplicatedStateChangeStrategy.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

// Written by hand in the generated pattern; the type record keeps the line of the
// implementation below as the declaration's location.
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<ReplicatedStateChangeStrategy>, ReplicatedStateChangeStrategy, IRelevanceStrategy::GetSTTI(), CLASS_ID_AUTO, false, false, false, rtti::gen::kMemReplicationStrategies)
QE_GEN_IMPLEMENT_FORCE_USAGE(ReplicatedStateChangeStrategy)

void ReplicatedStateChangeStrategy::RegisterSTTI(CRTTI*) {}
