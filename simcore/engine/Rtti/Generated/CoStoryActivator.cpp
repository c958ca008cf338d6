#include "simcore/engine/Rtti/Generated/CoStoryActivator.h"

#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoStoryActivator, cbs::CComponent::GetSTTI(), "CoStoryActivator.gen", 4,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoStoryActivator::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new CRTTIFieldPStringNative(QE_GEN_PROPERTY_OFFSET(CoStoryActivator, m_PinlockName, kvl::pstring)),
                      "m_PinlockName", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
