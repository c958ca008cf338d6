#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<ctrlobj_test::CoScript>, ctrlobj_test::CoScript, IGSObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))
void ctrlobj_test::CoScript::RegisterSTTI(CRTTI* rtti) { rtti->SetNativeClass(IControlObject::GetNativeClass()); }
