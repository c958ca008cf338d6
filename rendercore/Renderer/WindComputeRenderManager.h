#pragma once
// WindComputeRenderManager, least form: the wind simulation's per-frame GPU preparation. The
// null renderer dispatches nothing; a pre-render only records what it was given.
#include <cstdint>

#include "platform/basekit/math/vec.h"

class CVarSet;

class WindComputeRenderManager {
 public:
  // Prepares the frame's wind from `set` (null: the default set) around `cameraPosition`.
  static void PreRender(CVarSet* set, const vec3& cameraPosition);
  // Pre-renders so far, and the camera position of the last (origin before any).
  static std::uint32_t GetPreRenderCount();
  static vec3 GetLastCameraPosition();
};
