#include "simcore/engine/Rtti/Generated/CoSpawnVolumeExcluder.h"

#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSpawnVolumeExcluder, cbs::CComponent::GetSTTI(), "CoSpawnVolumeExcluder.gen", 5,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoSpawnVolumeExcluder::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoMarker>(
                          ICoMarker::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CoSpawnVolumeExcluder, m_Area, cbs::CPointer<ICoMarker>)),
                      "m_Area", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
