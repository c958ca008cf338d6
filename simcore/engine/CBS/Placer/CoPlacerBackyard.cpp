#include "simcore/engine/CBS/Placer/CoPlacerBackyard.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlacerBackyard, CoExtents::GetSTTI(),
                           "engine/CBS/Placer/CoPlacerBackyard", 1, rtti::gen::kMemComponents, true)

void CoPlacerBackyard::RegisterSTTI(CRTTI*) {}
