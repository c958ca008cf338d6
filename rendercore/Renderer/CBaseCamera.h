#pragma once
// CBaseCamera, least form: what game objects read of a camera: its position, its frustum
// planes (inside where a*x + b*y + c*z + d >= 0) and the multiplier applied to squared
// distances for level-of-detail decisions. Projection and view setup come with the renderer.
#include <vector>

#include "platform/basekit/math/vec.h"

class CBaseCamera {
 public:
  const vec3& GetPosition() const { return m_Position; }
  void SetPosition(const vec3& p) { m_Position = p; }
  const std::vector<vec4>& GetFrustumPlanes() const { return m_Planes; }
  void SetFrustumPlanes(std::vector<vec4> planes) { m_Planes = std::move(planes); }
  float GetLodDistanceScale2() const { return m_LodDistanceScale2; }
  void SetLodDistanceScale2(float s) { m_LodDistanceScale2 = s; }

 private:
  vec3 m_Position;
  std::vector<vec4> m_Planes;
  float m_LodDistanceScale2 = 1.f;
};
