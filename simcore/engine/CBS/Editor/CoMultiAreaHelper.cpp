#include "simcore/engine/CBS/Editor/CoMultiAreaHelper.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMultiAreaHelper, ICoEditorHelper::GetSTTI(),
                           "engine/CBS/Editor/CoMultiAreaHelper", 1, rtti::gen::kMemComponents,
                           true)

void CoMultiAreaHelper::RegisterSTTI(CRTTI*) {}
