#pragma once
// IPhysicsManager: a level's physics manager as the entity-component code holds it (through the
// level, ILevel::GetBulletManager). The Bullet manager implements it; collidable moves and the
// physics-owner search come with the physics subsystem.
class IPhysicsManager {
 public:
  virtual ~IPhysicsManager() = default;
};
