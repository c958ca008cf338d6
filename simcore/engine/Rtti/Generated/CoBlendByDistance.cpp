#include "simcore/engine/Rtti/Generated/CoBlendByDistance.h"

#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"

QE_GEN_IMPLEMENT_COMPONENT(cbs::CoBlendByDistance, cbs::CComponent::GetSTTI(), "CoBlendByDistance.gen", 7,
                           rtti::gen::kMemComponents, true)

namespace {

using BbdHandler = void (cbs::CoBlendByDistance::*)();

template <BbdHandler H>
void BbdSignal(CRTTIObject* receiver, const void*) {
  (static_cast<cbs::CoBlendByDistance*>(receiver)->*H)();
}

template <BbdHandler H>
constexpr rtti::SPipeMessageHandler kBbdHandlers[] = {{rtti::gen::kSignalMessageId, &BbdSignal<H>}};

// A pointer that names no live component is dropped from the stored value.
void BbdDropStale(cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>>& area) {
  if (area.GetValue().Get() == nullptr) area.SetValue(cbs::CPointer<ICoMarker>());
}

}  // namespace

void cbs::CoBlendByDistance::OnEnterActivationArea() {
  m_State = kBlending;
  BbdDropStale(m_ActivationArea);
  BbdDropStale(m_FullEffectArea);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void cbs::CoBlendByDistance::RegisterSTTI(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_EnterActivationArea", 0, kBbdHandlers<&CoBlendByDistance::OnEnterActivationArea>, 1);
  rtti::gen::AddPipeIn(rtti, "m_ExitActivationArea", 1, kBbdHandlers<&CoBlendByDistance::OnExitActivationArea>, 1);
  rtti::gen::AddPipeIn(rtti, "m_EnterFullEffectArea", 2, kBbdHandlers<&CoBlendByDistance::OnEnterFullEffectArea>, 1);
  rtti::gen::AddPipeIn(rtti, "m_ExitFullEffectArea", 3, kBbdHandlers<&CoBlendByDistance::OnExitFullEffectArea>, 1);
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoMarker>(
                          ICoMarker::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CoBlendByDistance, m_ActivationArea, cbs::CPointer<ICoMarker>)),
                      "m_ActivationArea", "e:EDIT|BROWSE_OBJECT;f:EDIT;d:Area where the blending begins;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoMarker>(
                          ICoMarker::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CoBlendByDistance, m_FullEffectArea, cbs::CPointer<ICoMarker>)),
                      "m_FullEffectArea", "e:EDIT|BROWSE_OBJECT;f:EDIT;d:Area where blend is at its maximum strength;",
                      rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
