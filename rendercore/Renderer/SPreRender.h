#pragma once
// SPreRender, least form: the pre-render context of one camera pass as game objects read it:
// the pass camera and the COFlags an object needs (all of them) to be drawn in the pass. The
// pass frustum and the render lists come with the renderer.
#include <cstdint>

class CBaseCamera;

struct SPreRender {
  // Not owned; null for a pass without camera.
  const CBaseCamera* m_Camera = nullptr;
  std::uint32_t m_RequiredFlags = 0;
};
