#pragma once
// CoEditorSequencePreview: the component the animation editor attaches to a previewed entity;
// it records the preview manager and state and raises the entity's
// cbs::IEditorSequencePreviewable signals. Least form: the registered class (no reflected
// fields, plain component system); attaching and the preview signals come with the editor.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoEditorSequencePreview : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoEditorSequencePreview)
};
