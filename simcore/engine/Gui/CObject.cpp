#include "simcore/engine/Gui/CObject.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTINative.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTINative<gui::CObject>, gui::CObject, CRTTIObject, 0x7003,
                        static_cast<EMem::TYPE>(93))
void gui::CObject::RegisterSTTI(CRTTI*) {}
