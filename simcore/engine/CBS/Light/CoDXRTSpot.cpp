#include "simcore/engine/CBS/Light/CoDXRTSpot.h"

QE_GEN_IMPLEMENT_COMPONENT(CoDXRTSpot, cbs::CComponent::GetSTTI(), "engine/CBS/Light/CoDXRTSpot", 1,
                           rtti::gen::kMemComponents, true)

void CoDXRTSpot::RegisterSTTI(CRTTI*) {}
