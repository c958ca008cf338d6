#pragma once
// ICoSpawnPointGeneratorSystem: the system of ICoSpawnPointGenerator, registered under
// "ICoSpawnPointGenerator"; abstract: creates nothing; overrides nothing.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/WorldBuilding/ICoSpawnPointGenerator.h"

class ICoSpawnPointGeneratorSystem
    : public cbs::CAbstractSystem<ICoSpawnPointGenerator,
                                  cbs::CSystemWorldData<ICoSpawnPointGenerator>> {};
