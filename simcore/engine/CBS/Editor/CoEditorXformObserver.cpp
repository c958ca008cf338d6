#include "simcore/engine/CBS/Editor/CoEditorXformObserver.h"

QE_GEN_IMPLEMENT_COMPONENT(CoEditorXformObserver, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoEditorXformObserver", 1, rtti::gen::kMemComponents,
                           true)

void CoEditorXformObserver::RegisterSTTI(CRTTI*) {}
