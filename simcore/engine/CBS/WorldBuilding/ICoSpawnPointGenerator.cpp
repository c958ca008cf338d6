#include "simcore/engine/CBS/WorldBuilding/ICoSpawnPointGenerator.h"

#include "simcore/engine/CBS/WorldBuilding/ICoSpawnPointGeneratorSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoSpawnPointGenerator, cbs::CComponent::GetSTTI(),
                           "engine/CBS/WorldBuilding/ICoSpawnPointGenerator", 1,
                           rtti::gen::kMemComponents, false)

void ICoSpawnPointGenerator::RegisterSTTI(CRTTI*) {}
