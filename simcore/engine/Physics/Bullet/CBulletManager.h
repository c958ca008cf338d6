#pragma once
// CBulletManager, least form: a level's physics manager as game objects use it: its
// environment collision trees, the release of bodies that objects hand back, and the ray
// query against the physics environment. The simulation itself comes with the physics
// subsystem; the least manager has no environment, so its ray query never hits.
#include <cstdint>

#include "simcore/engine/Physics/Bullet/CEnvTrees.h"
#include "simcore/engine/Physics/IPhysicsManager.h"

class CBulletPhysics;
class CoMeshPartClothSet;
struct SExtCollInfo;
struct vec3;

class CBulletManager : public IPhysicsManager {
 public:
  CBulletManager() = default;
  CBulletManager(const CBulletManager&) = delete;
  CBulletManager& operator=(const CBulletManager&) = delete;
  ~CBulletManager() override = default;

  // The trees are part of the manager (never null).
  CEnvTrees* GetEnvTrees() { return m_EnvTrees; }
  // Replaces the trees the manager hands out (null restores its own); the caller keeps
  // ownership of `trees`.
  void SetEnvTrees(CEnvTrees* trees) { m_EnvTrees = trees ? trees : &m_OwnTrees; }

  // Takes a body an object let go of, for destruction; the least manager owns no bodies.
  virtual void ReleasePhysics(CBulletPhysics*) {}
  // Drops the cloth entries of a cloth set and releases their runtime cloth (a model that
  // showed the cloth is going away); the least manager keeps no cloth.
  virtual void ReleaseClothSet(CoMeshPartClothSet*) {}
  // Casts a ray from `from` to `to` against the physics environment (flags 0x1 / 0x4 pick
  // the collision filter). Writes the hit into `info` (may be null) and answers 1 for a hit,
  // 0 for none; the least manager has no environment and answers 0.
  virtual int RayTest(std::uint32_t /*flags*/, const vec3& /*from*/, const vec3& /*to*/, SExtCollInfo* /*info*/) {
    return 0;
  }

 private:
  CEnvTrees m_OwnTrees;
  CEnvTrees* m_EnvTrees = &m_OwnTrees;
};
