#include "simcore/engine/CBS/Placer/CoPlacerLandPatch.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlacerLandPatch, CoExtents::GetSTTI(),
                           "engine/CBS/Placer/CoPlacerLandPatch", 1, rtti::gen::kMemComponents,
                           true)

void CoPlacerLandPatch::RegisterSTTI(CRTTI*) {}
