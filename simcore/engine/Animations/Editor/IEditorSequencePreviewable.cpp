#include "simcore/engine/Animations/Editor/IEditorSequencePreviewable.h"

#include <cstddef>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(::rtti::gen::GeneratedDescriptor, cbs::IEditorSequencePreviewable, cbs::EntityInterface::GetSTTI(), CLASS_ID_AUTO,
                           false, false, false, EMem::MEM_CBS)

namespace cbs {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void IEditorSequencePreviewable::RegisterSTTI(CRTTI* rtti) {
  using Self = IEditorSequencePreviewable;
  rtti::RegisterField(rtti, new CRTTIFieldPIMessagePipe(static_cast<int>(offsetof(Self, m_OnAttachPreview)), pi::MESSAGE_PIPE_IN),
                      "cbs::IEditorSequencePreviewable::m_OnAttachPreview", "", 0);
  rtti::RegisterField(rtti, new CRTTIFieldPIMessagePipe(static_cast<int>(offsetof(Self, m_OnDetachPreview)), pi::MESSAGE_PIPE_IN),
                      "cbs::IEditorSequencePreviewable::m_OnDetachPreview", "", 0);
  rtti::RegisterField(rtti,
                      new CRTTIFieldPIMessagePipe(static_cast<int>(offsetof(Self, m_OnPreviewAttachPoseElement)),
                                                  pi::MESSAGE_PIPE_IN),
                      "cbs::IEditorSequencePreviewable::m_OnPreviewAttachPoseElement", "", 0);
  rtti::RegisterField(rtti, new CRTTIFieldPIProperty(static_cast<int>(offsetof(Self, m_PreviewedEntity)), RTTI_TYPE_ENTITY_PTR),
                      "cbs::IEditorSequencePreviewable::m_PreviewedEntity", "", 0);
  rtti->SetClassFlags(0x4000);
}
#pragma GCC diagnostic pop

CEntity* IEditorSequencePreviewable::GetPreviewedEntity() const {
  const prop::IProperty* bound = m_PreviewedEntity.GetPointer();
  if (bound == nullptr) return nullptr;
  if (bound->IsConnected() && bound->GetSource() != nullptr) bound = bound->GetSource();
  const auto* typed = dynamic_cast<const prop::PropertyTyped<CPointer<CEntity>>*>(bound);
  return typed != nullptr ? typed->GetValue().Get() : nullptr;
}

CEntity* IEditorSequencePreviewable::GetPreviewableEntity(CPointer<CEntity> entity) {
  CEntity* self = entity.Get();
  if (self == nullptr) return nullptr;
  const auto* iface = dynamic_cast<const IEditorSequencePreviewable*>(self->GetInterface(GetSTTI()));
  if (iface == nullptr) return self;
  CEntity* previewed = iface->GetPreviewedEntity();
  return previewed != nullptr ? previewed : self;
}

}  // namespace cbs
