#pragma once
// SExtCollInfo, least form: the extended collision query record that ray queries fill. It
// carries what game objects read of a hit: the point, the surface normal and what was hit.
// The collision-tree base record and its surface data come with the physics subsystem.
#include <cstdint>

#include "platform/basekit/math/vec.h"

class CControlObject;
namespace cbs {
class CEntity;
}

struct SExtCollInfo {
  // Request bit: the caller wants the hit normal.
  static constexpr std::uint16_t kWantNormal = 0x2;

  std::uint16_t m_RequestFlags = 0;
  std::uint16_t m_CollisionMask = 0xFFFF;
  vec3 m_HitPosition{0.f, 0.f, 0.f};
  vec3 m_HitNormal{0.f, 0.f, 0.f};
  std::uint32_t m_Surface = 0;
  bool m_RestrictSurfaces = false;
  // True when a query ran in the editor (the game's mode byte was 1).
  bool m_ForEditor = false;
  CControlObject* m_ObstacleObject = nullptr;
  cbs::CEntity* m_ObstacleEntity = nullptr;
  // -1 when the hit names no mesh element.
  std::int32_t m_HitElement = -1;
};
