#include "simcore/engine/Levels/Level.h"

#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<Level>, Level, IGSObject::GetSTTI(), CLASS_ID_AUTO, false, false, true,
                           static_cast<EMem::TYPE>(93))

void Level::RegisterSTTI(CRTTI* rtti) { rtti->SetNativeClass(CLevel::GetSTTI()); }
