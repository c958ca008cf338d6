#include "simcore/engine/CBS/Editor/CoUniversalShape.h"

QE_GEN_IMPLEMENT_COMPONENT(CoUniversalShape, ICoEditorHelper::GetSTTI(),
                           "engine/CBS/Editor/CoUniversalShape", 1, rtti::gen::kMemComponents, true)

void CoUniversalShape::RegisterSTTI(CRTTI*) {}
