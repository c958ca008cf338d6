#include "simcore/engine/CBS/Editor/ICoEditorHelper.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoEditorHelper, ICoCollidable::GetSTTI(),
                           "engine/CBS/Editor/ICoEditorHelper", 1, rtti::gen::kMemComponents, false)

void ICoEditorHelper::RegisterSTTI(CRTTI*) {}
