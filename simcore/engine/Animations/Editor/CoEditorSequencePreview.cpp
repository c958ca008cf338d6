#include "simcore/engine/Animations/Editor/CoEditorSequencePreview.h"

QE_GEN_IMPLEMENT_COMPONENT(CoEditorSequencePreview, cbs::CComponent::GetSTTI(),
                           "engine/Animations/Editor/CoEditorSequencePreview", 1, rtti::gen::kMemComponents, true)

void CoEditorSequencePreview::RegisterSTTI(CRTTI*) {}
