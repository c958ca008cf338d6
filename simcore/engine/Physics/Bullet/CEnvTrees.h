#pragma once
// CEnvTrees, least form: the environment collision trees of a level's physics manager, as
// control objects tell them about their changes. The static and movable trees with their
// Bullet bodies come with the physics subsystem; until then every notice is accepted and
// nothing is filed. Called on the logic side only.
#include <cstdint>

class CControlObject;

class CEnvTrees {
 public:
  CEnvTrees() = default;
  CEnvTrees(const CEnvTrees&) = delete;
  CEnvTrees& operator=(const CEnvTrees&) = delete;
  virtual ~CEnvTrees() = default;

  // Re-files the object between the static and movable trees after its collision flags
  // changed.
  virtual void OnCollFlagsChanged(CControlObject*) {}
  // Copies the object's collision group and mask into each of its tree entries.
  virtual void UpdateCollisionScheme(CControlObject*) {}
  // Re-files the object when NOT_STATIC, PHYSICS_COLLISION or RAYTRACE_COLLISION changed.
  virtual void OnControlObjectFlagsChanged(CControlObject*, std::uint32_t /*oldFlags*/, std::uint32_t /*newFlags*/) {}
  // Updates the object's entries after a move (the object's move flags).
  virtual void OnControlObjectMoved(CControlObject*, std::uint8_t /*moveFlags*/) {}
  // Adds (active) or removes the object when its active state on the level changes.
  virtual void OnControlObjectActiveChanged(CControlObject*, bool /*active*/) {}
  // Removes the object from the trees (it is being destroyed).
  virtual void RemoveControlObject(CControlObject*) {}
};
