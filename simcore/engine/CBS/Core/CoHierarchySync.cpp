#include "simcore/engine/CBS/Core/CoHierarchySync.h"

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchySyncRepl.h"

#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_GEN_IMPLEMENT_COMPONENT(CoHierarchySync, CoHierarchy::GetSTTI(), "engine/CBS/CoHierarchySync", 1,
                           rtti::gen::kMemComponents, true)

QE_GEN_IMPLEMENT_COMPONENT(CoHierarchySyncRepl, CoHierarchySync::GetSTTI(), "engine/CBS/CoHierarchySyncRepl", 1,
                           rtti::gen::kMemComponents, true)

// Replicated classes carry class flag 0x10.
void CoHierarchySyncRepl::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(0x10); }

void CoHierarchySyncRepl::OnActivate(cbs::contracts::ApiComponentOnActivate tag) {
  CoHierarchySync::OnActivate(tag);
  if (cbs::CEntity* entity = GetEntity()) entity->ClearEntityFlags(cbs::FEntity::STATIC, true);
}

namespace {

void CoHierarchySyncOnXform(CRTTIObject* receiver, const void* message) {
  auto* self = dynamic_cast<CoHierarchySync*>(receiver);
  const auto* msg = static_cast<const cbs::msg::Message*>(message);
  const auto* data = msg != nullptr ? dynamic_cast<const MessageDataXform*>(msg->GetData()) : nullptr;
  if (self != nullptr && data != nullptr) self->MsgXformChanged(*data);
}

const ::rtti::SPipeMessageHandler kCoHierarchySyncHandlers[] = {{MessageDataXform::ID(), &CoHierarchySyncOnXform}};

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoHierarchySync::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<CoHierarchy>(
                          CoHierarchy::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CoHierarchySync, m_TargetHierarchy, cbs::CPointer<CoHierarchy>)),
                      "m_TargetHierarchy", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldMessagePipeOutNative<cbs::msg::SingleMessagePipeOut<MessageDataXform>>(
                          QE_GEN_MEMBER_OFFSET(CoHierarchySync, m_PipeOnXformChanged)),
                      "m_PipeOnXformChanged", "", rtti::gen::kInitPlain);
  rtti::gen::AddPipeIn(rtti, "m_PipeXformChanged",
                       static_cast<unsigned>(QE_GEN_MEMBER_OFFSET(CoHierarchySync, m_PipeXformChanged)),
                       kCoHierarchySyncHandlers, 1);
}
#pragma GCC diagnostic pop

void CoHierarchySync::OnCreate(cbs::contracts::ApiComponentOnCreate tag) {
  CoHierarchy::OnCreate(tag);
  if (!m_TargetHierarchy.IsConnected()) return;
  const cbs::CPointer<CoHierarchy> target = m_TargetHierarchy.GetValue();
  CoHierarchy* live = target.Get();
  if (live == nullptr) return;
  m_Synchronizer.SetCoHierarchy(target);
  AttachTo(live, false, -1);
}

void CoHierarchySync::MirrorSelfUntilTargeted() {
  if (m_Synchronizer.GetCoHierarchy().IsNull()) m_Synchronizer.SetCoHierarchy(cbs::CPointer<CoHierarchy>(this));
}

void CoHierarchySync::OnWorldXformChanged() {
  MirrorSelfUntilTargeted();
  m_Synchronizer.OnWorldXformChanged();
}

void CoHierarchySync::MsgXformChanged(const MessageDataXform& message) {
  MirrorSelfUntilTargeted();
  m_Synchronizer.MsgXformChanged(message);
}

void HierarchySynchronizer::OnWorldXformChanged() {
  const CoHierarchy* hierarchy = m_Hierarchy.Get();
  if (hierarchy == nullptr) return;
  const MessageDataXform message(hierarchy->GetWorldXform());
  m_Pipe.Send(message);
}

void HierarchySynchronizer::MsgXformChanged(const MessageDataXform& message) {
  if (m_IsApplying) return;
  CoHierarchy* hierarchy = m_Hierarchy.Get();
  if (hierarchy == nullptr) return;
  m_IsApplying = true;
  hierarchy->SetWorldXform(message.m_Xform);
  m_IsApplying = false;
}
