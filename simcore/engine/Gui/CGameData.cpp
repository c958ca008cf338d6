#include "simcore/engine/Gui/CGameData.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTINative.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTINative<gui::CGameData>, gui::CGameData, CRTTIObject, 0x7039,
                        static_cast<EMem::TYPE>(93))
void gui::CGameData::RegisterSTTI(CRTTI*) {}
