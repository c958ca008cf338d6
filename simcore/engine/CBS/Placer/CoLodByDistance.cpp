#include "simcore/engine/CBS/Placer/CoLodByDistance.h"

QE_GEN_IMPLEMENT_COMPONENT(CoLodByDistance, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Placer/CoLodByDistance", 1, rtti::gen::kMemComponents, true)

float CoLodByDistance::s_LodDistancesMultiplier = 0.75f;

void CoLodByDistance::RegisterSTTI(CRTTI*) {}
