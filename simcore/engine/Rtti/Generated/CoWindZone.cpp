#include "simcore/engine/Rtti/Generated/CoWindZone.h"

#include "simcore/engine/Rtti/Generated/CoWindZoneSystem.h"

#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoWindZone, cbs::CComponent::GetSTTI(), "CoWindZone.gen", 4, rtti::gen::kMemComponents,
                           true)

void CoWindZone::RegisterSTTI(CRTTI* rtti) { RegisterRTTIInternal(rtti); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoWindZone::RegisterRTTIInternal(CRTTI* rtti) {
  // Plain members, not component properties: the fields carry no property flag.
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoMarker>(ICoMarker::GetSTTI(),
                                                            QE_GEN_MEMBER_OFFSET(CoWindZone, m_WindZoneOutline)),
                      "m_WindZoneOutline", "e:EDIT;f:EDIT;c:WindZone;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_MEMBER_OFFSET(CoWindZone, m_InfiniteHeight)),
                      "m_InfiniteHeight", "f:EDIT;e:CHECKBOX;c:WindZone;", rtti::gen::kInitPlain);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(QE_GEN_MEMBER_OFFSET(CoWindZone, m_Halo)),
                      "m_Halo", "f:EDIT;e:EDIT;c:WindZone;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
