#include "simcore/engine/CBS/Editor/CoSphereVis.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSphereVis, ICoEditorHelper::GetSTTI(), "engine/CBS/Editor/CoSphereVis",
                           1, rtti::gen::kMemComponents, true)

void CoSphereVis::RegisterSTTI(CRTTI*) {}
