#include "simcore/engine/CBS/Editor/CoBoxVis.h"

QE_GEN_IMPLEMENT_COMPONENT(CoBoxVis, ICoEditorHelper::GetSTTI(), "engine/CBS/Editor/CoBoxVis", 1,
                           rtti::gen::kMemComponents, true)

void CoBoxVis::RegisterSTTI(CRTTI*) {}
