#include "simcore/engine/CBS/Placer/CoPlacerRoadLogic.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlacerRoadLogic, ICoCollidable::GetSTTI(),
                           "engine/CBS/Placer/CoPlacerRoadLogic", 1, rtti::gen::kMemComponents,
                           true)

void CoPlacerRoadLogic::RegisterSTTI(CRTTI*) {}
