#include "simcore/engine/CBS/Editor/CoSplineVis.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSplineVis, ICoEditorHelper::GetSTTI(), "engine/CBS/Editor/CoSplineVis",
                           1, rtti::gen::kMemComponents, true)

void CoSplineVis::RegisterSTTI(CRTTI*) {}
