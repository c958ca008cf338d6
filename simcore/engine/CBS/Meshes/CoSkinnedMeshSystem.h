#pragma once
// CoSkinnedMeshSystem: the system of CoSkinnedMesh, registered under "CoSkinnedMesh"; its per-
// world skinning work belongs to the mesh code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Meshes/CoSkinnedMesh.h"

class CoSkinnedMeshSystem
    : public cbs::CComponentSystem<CoSkinnedMesh, cbs::CSystemWorldData<CoSkinnedMesh>> {};
