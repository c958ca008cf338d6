#pragma once
// SCollision: the collision record a ray trace hands to game code (both positions are the
// hit point; the other members name what was hit). Filled from the level's extended
// collision query; zero when nothing was hit.
#include <cstdint>

#include "platform/basekit/math/vec.h"

class ICoCollidable;
class CRTTIObject;
namespace cbs {
class CEntity;
}

struct SCollision {
  vec3 m_Position{};
  vec3 m_Position2{};
  // The hit model object's collidable; null without a model object.
  ICoCollidable* m_Model = nullptr;
  int m_Part = 0;
  // The entity-side object of the hit component; null when the component is gone.
  CRTTIObject* m_Component = nullptr;
  cbs::CEntity* m_Obstacle = nullptr;
  std::uint16_t m_Surface = 0;
  std::uint16_t m_Surface2 = 0;
};
