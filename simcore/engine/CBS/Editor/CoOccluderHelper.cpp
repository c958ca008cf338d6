#include "simcore/engine/CBS/Editor/CoOccluderHelper.h"

#include "simcore/engine/CBS/Markers/CoArea.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

QE_GEN_IMPLEMENT_COMPONENT(CoOccluderHelper, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoOccluderHelper", 1, rtti::gen::kMemComponents, true)

CoArea* CoOccluderHelper::GetOccluderArea() const {
  ICoMarker* marker = m_Marker.GetValue().Get();
  if (marker == nullptr || !marker->GetRTTI()->FromClass(CoArea::GetSTTI())) return nullptr;
  return static_cast<CoArea*>(marker);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoOccluderHelper::RegisterSTTI(CRTTI* rtti) {
  using X = CoOccluderHelper;
  using Bool = CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>;
  rtti::RegisterField(
      rtti,
      new CRTTIFieldObjPtrNative<ICoMarker>(
          ICoMarker::GetSTTI(), QE_GEN_PROPERTY_OFFSET(X, m_Marker, cbs::CPointer<ICoMarker>)),
      "m_Marker", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, new Bool(QE_GEN_MEMBER_OFFSET(X, m_GenerateCeiling)),
                      "m_GenerateCeiling", "f:EDIT;e:CHECKBOX;c:Occluder;l:Generate Ceiling;",
                      rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new Bool(QE_GEN_MEMBER_OFFSET(X, m_GenerateFloor)), "m_GenerateFloor",
                      "f:EDIT;e:CHECKBOX;c:Occluder;l:Generate Floor;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
