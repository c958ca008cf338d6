#include "simcore/engine/CBS/Markers/CoVoxelizerScreenshotHint.h"

#include "simcore/engine/CBS/Markers/CoVoxelizerScreenshotHintSystem.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoVoxelizerScreenshotHint, cbs::CComponent::GetSTTI(),
                           "engine_gen/generated/CoVoxelizerScreenshotHint.gen", 1,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoVoxelizerScreenshotHint::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(
      rtti,
      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
          QE_GEN_PROPERTY_OFFSET(CoVoxelizerScreenshotHint, m_affected_chunks_radius, float)),
      "m_affected_chunks_radius", "e:EDIT;f:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
