#include "simcore/engine/Rtti/Generated/ICoMarker.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, ICoMarker, cbs::CComponent::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           rtti::gen::kMemComponents)

void ICoMarker::RegisterSTTI(CRTTI*) {}
