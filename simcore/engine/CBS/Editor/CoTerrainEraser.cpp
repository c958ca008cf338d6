#include "simcore/engine/CBS/Editor/CoTerrainEraser.h"

#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoTerrainEraser, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoTerrainEraser", 1, rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoTerrainEraser::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(
      rtti,
      new CRTTIFieldObjPtrNative<CoBox>(
          CoBox::GetSTTI(), QE_GEN_PROPERTY_OFFSET(CoTerrainEraser, m_Box, cbs::CPointer<CoBox>)),
      "m_Box", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
