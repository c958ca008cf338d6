#include "simcore/engine/CBS/Placer/CoPlacerRoad.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlacerRoad, CoMeshRender::GetSTTI(), "engine/CBS/Placer/CoPlacerRoad",
                           1, rtti::gen::kMemComponents, true)

void CoPlacerRoad::RegisterSTTI(CRTTI*) {}
