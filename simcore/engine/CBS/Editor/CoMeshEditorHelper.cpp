#include "simcore/engine/CBS/Editor/CoMeshEditorHelper.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMeshEditorHelper, ICoEditorHelper::GetSTTI(),
                           "engine/CBS/Editor/CoMeshEditorHelper", 1, rtti::gen::kMemComponents,
                           true)

void CoMeshEditorHelper::RegisterSTTI(CRTTI*) {}
