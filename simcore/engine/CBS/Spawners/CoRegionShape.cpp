#include "simcore/engine/CBS/Spawners/CoRegionShape.h"

#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRegionShape, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoRegionShape", 1, rtti::gen::kMemComponents,
                           true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoRegionShape::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldStringNative(QE_GEN_MEMBER_OFFSET(CoRegionShape, m_RegionName)),
                      "m_RegionName", "f:EDIT;e:EDIT;l:Region Name;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
