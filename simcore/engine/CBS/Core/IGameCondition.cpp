#include "simcore/engine/CBS/Core/IGameCondition.h"

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(::rtti::gen::GeneratedDescriptor, IGameCondition, CEmbeddedObject::GetSTTI(), CLASS_ID_AUTO,
                           false, true, false, EMem::MEM_CBS)

void IGameCondition::RegisterSTTI(CRTTI*) {}
