#pragma once
// CoSkinnedMeshSystem: the system of CoSkinnedMesh, registered under "CoSkinnedMesh"; its per-
// world skinning work belongs to the mesh code.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Meshes/CoSkinnedMesh.h"

class CoSkinnedMeshSystem
    : public cbs::CComponentSystem<CoSkinnedMesh, cbs::CSystemWorldData<CoSkinnedMesh>> {
 public:
  // Engine start-up: the system is ready to skin. A second call keeps it ready. Least form:
  // the skinning resources come with the mesh code.
  void Initialize() { m_SkinningReady = true; }
  // Engine teardown; nothing when never initialized.
  void Destroy() { m_SkinningReady = false; }
  bool IsSkinningReady() const { return m_SkinningReady; }

 private:
  bool m_SkinningReady = false;
};
