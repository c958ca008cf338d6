#include "simcore/engine/CBS/WorldBuilding/CoBiomeGenerator.h"

QE_GEN_IMPLEMENT_COMPONENT(CoBiomeGenerator, cbs::CComponent::GetSTTI(),
                           "engine/CBS/WorldBuilding/CoBiomeGenerator", 1,
                           rtti::gen::kMemComponents, true)

void CoBiomeGenerator::RegisterSTTI(CRTTI*) {}
