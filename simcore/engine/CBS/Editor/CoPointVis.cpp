#include "simcore/engine/CBS/Editor/CoPointVis.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPointVis, ICoEditorHelper::GetSTTI(), "engine/CBS/Editor/CoPointVis",
                           1, rtti::gen::kMemComponents, true)

void CoPointVis::RegisterSTTI(CRTTI*) {}
