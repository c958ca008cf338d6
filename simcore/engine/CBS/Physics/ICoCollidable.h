#pragma once
// ICoCollidable: the base of collidable components. Abstract: its system creates nothing and
// reaches the components of every class below. Least form: the registered class; its fields and
// behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCollidableSystem;

class ICoCollidable : public ICoExtents {
  QE_GEN_DECLARE_COMPONENT(ICoCollidable, CCollidableSystem)

 public:
  // The collision settings the entity's control object hands down (its collision scheme and
  // callback mask): stored here until the physics behind the component takes them over.
  // Initially those of a new control object: group 1, every mask bit set.
  virtual void SetCollisionGroup(long long group) { m_CollisionGroup = group; }
  virtual void SetCollisionMask(long long mask) { m_CollisionMask = mask; }
  virtual void SetCollisionCallbackMask(long long mask) { m_CollisionCallbackMask = mask; }
  long long GetCollisionGroup() const { return m_CollisionGroup; }
  long long GetCollisionMask() const { return m_CollisionMask; }
  long long GetCollisionCallbackMask() const { return m_CollisionCallbackMask; }

 private:
  long long m_CollisionGroup = 1;
  long long m_CollisionMask = -1;
  long long m_CollisionCallbackMask = -1;
};
