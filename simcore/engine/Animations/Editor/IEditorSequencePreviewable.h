#pragma once
// cbs::IEditorSequencePreviewable: the entity interface a prefab declares when another entity
// should be previewed in its place by the animation editor, with the pipes that tell the
// entity a preview was attached or detached. Least form: the members and their fields; the
// preview component that raises the signals comes with the editor.
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/Rtti/PrefabInterfacePipe.h"
#include "simcore/engine/Rtti/PrefabInterfaceProperty.h"

namespace cbs {

class CEntity;

class IEditorSequencePreviewable : public EntityInterface {
  QE_RTTI_DECLARE_CLASS(cbs::IEditorSequencePreviewable)

 public:
  IEditorSequencePreviewable() = default;

  // The entity a preview of `entity` must drive: null for a null or dead handle; the entity
  // itself when it has no such interface or the interface names no live entity.
  static CEntity* GetPreviewableEntity(CPointer<CEntity> entity);
  // The entity the bound property names (through its connection when it has one); null while
  // unbound, for a property of another value type or a dead handle.
  CEntity* GetPreviewedEntity() const;

  pi::MessagePipeIn m_OnAttachPreview;
  pi::MessagePipeIn m_OnDetachPreview;
  pi::MessagePipeIn m_OnPreviewAttachPoseElement;
  pi::PropertyOut<CPointer<CEntity>> m_PreviewedEntity;
};

}  // namespace cbs
