#pragma once
// CoSkeletonSystem: the system of CoSkeleton, registered under "CoSkeleton"; its per-world
// skeleton work belongs to the mesh code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Meshes/CoSkeleton.h"

class CoSkeletonSystem
    : public cbs::CComponentSystem<CoSkeleton, cbs::CSystemWorldData<CoSkeleton>> {};
