#include "simcore/engine/CBS/Editor/CoOccluderEraser.h"

#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoOccluderEraser, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoOccluderEraser", 1, rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoOccluderEraser::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(
      rtti,
      new CRTTIFieldObjPtrNative<CoBox>(
          CoBox::GetSTTI(), QE_GEN_PROPERTY_OFFSET(CoOccluderEraser, m_Box, cbs::CPointer<CoBox>)),
      "m_Box", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_MEMBER_OFFSET(CoOccluderEraser, m_GenerateInteriorLOD)),
                      "m_GenerateInteriorLOD", "f:EDIT;e:EDIT;d:Generate Interior LOD;",
                      rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
