#include "simcore/engine/CBS/Editor/CoCylinderVis.h"

QE_GEN_IMPLEMENT_COMPONENT(CoCylinderVis, ICoEditorHelper::GetSTTI(),
                           "engine/CBS/Editor/CoCylinderVis", 1, rtti::gen::kMemComponents, true)

void CoCylinderVis::RegisterSTTI(CRTTI*) {}
