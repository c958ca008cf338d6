#include "simcore/engine/CBS/WorldBuilding/CoTinyObjectsEraser.h"

QE_GEN_IMPLEMENT_COMPONENT(CoTinyObjectsEraser, cbs::CComponent::GetSTTI(),
                           "engine/CBS/WorldBuilding/CoTinyObjectsEraser", 1,
                           rtti::gen::kMemComponents, true)

void CoTinyObjectsEraser::RegisterSTTI(CRTTI*) {}
