#include "simcore/engine/CBS/WorldBuilding/CoGeneticGenerator.h"

QE_GEN_IMPLEMENT_COMPONENT(CoGeneticGenerator, cbs::CComponent::GetSTTI(),
                           "engine/CBS/WorldBuilding/CoGeneticGenerator", 1,
                           rtti::gen::kMemComponents, true)

void CoGeneticGenerator::RegisterSTTI(CRTTI*) {}
