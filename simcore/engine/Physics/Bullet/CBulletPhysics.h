#pragma once
// CBulletPhysics, least form: a physics body as the game objects it belongs to see it. The
// real body (Bullet behind our own types) comes with the physics subsystem; until then
// every operation does nothing and a body has no physics interface.
#include <cstdint>
#include <string>

struct vec3;
class IPhysics;

class CBulletPhysics {
 public:
  CBulletPhysics() = default;
  CBulletPhysics(const CBulletPhysics&) = delete;
  CBulletPhysics& operator=(const CBulletPhysics&) = delete;
  virtual ~CBulletPhysics() = default;

  // The body's physics interface; null for a body without one.
  virtual IPhysics* GetIPhysics() { return nullptr; }
  virtual void WakeUp() {}
  virtual void Clutch(const vec3&) {}
  virtual void SynchroClutch(const vec3&) {}
  virtual void Unclutch() {}
  // A readable description of the clutch state; "" when not clutched.
  virtual std::string GetClutchInfo() const { return std::string(); }
  // The owner moved (move flags of the owner's OnObjectMoved).
  virtual void OnOwnerMoved(std::uint8_t) {}
  virtual void SetCollisionGroup(long long) {}
  virtual void SetCollisionMask(long long) {}
};
