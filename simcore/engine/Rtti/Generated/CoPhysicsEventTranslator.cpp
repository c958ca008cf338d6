#include "simcore/engine/Rtti/Generated/CoPhysicsEventTranslator.h"

#include <cstddef>

#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"

namespace {

// The contacts and bodies the messages carry are not forwarded: each becomes a plain signal.
void PetCollisionToSignal(CRTTIObject* receiver, const void*) {
  static_cast<CoPhysicsEventTranslator*>(receiver)->m_PipeCollisionOut.Send();
}
void PetWakeToSignal(CRTTIObject* receiver, const void*) {
  static_cast<CoPhysicsEventTranslator*>(receiver)->m_PipeOnPhysicsWakeOut.Send();
}
void PetSleepToSignal(CRTTIObject* receiver, const void*) {
  static_cast<CoPhysicsEventTranslator*>(receiver)->m_PipeOnPhysicsSleepOut.Send();
}

constexpr rtti::SPipeMessageHandler kPetCollisionHandlers[] = {
    {rtti::gen::MessageIdFromClassName("MessageDataCollision"), &PetCollisionToSignal},
};
constexpr rtti::SPipeMessageHandler kPetPhysicsEventHandlers[] = {
    {rtti::gen::MessageIdFromClassName("MessageDataOnPhysicsWake"), &PetWakeToSignal},
    {rtti::gen::MessageIdFromClassName("MessageDataOnPhysicsSleep"), &PetSleepToSignal},
};

}  // namespace

QE_GEN_IMPLEMENT_COMPONENT(CoPhysicsEventTranslator, cbs::CComponent::GetSTTI(), "CoPhysicsEventTranslator.gen", 5,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoPhysicsEventTranslator::RegisterSTTI(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_PipeCollisionIn", 0, kPetCollisionHandlers, 1);
  rtti::gen::AddPipeOut(rtti, "m_PipeCollisionOut",
                        QE_GEN_MEMBER_OFFSET(CoPhysicsEventTranslator, m_PipeCollisionOut));
  rtti::gen::AddPipeOut(rtti, "m_PipeOnPhysicsWakeOut",
                        QE_GEN_MEMBER_OFFSET(CoPhysicsEventTranslator, m_PipeOnPhysicsWakeOut));
  rtti::gen::AddPipeOut(rtti, "m_PipeOnPhysicsSleepOut",
                        QE_GEN_MEMBER_OFFSET(CoPhysicsEventTranslator, m_PipeOnPhysicsSleepOut));
  RegisterRTTIInternal(rtti);
}
#pragma GCC diagnostic pop

void CoPhysicsEventTranslator::RegisterRTTIInternal(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_PipePhysicsEvent", 1, kPetPhysicsEventHandlers, 2);
}
