#include "rendercore/Renderer/WindComputeRenderManager.h"

#include <mutex>

namespace {

std::mutex g_WindComputeLock;
std::uint32_t g_WindComputePreRenders = 0;
vec3 g_WindComputeLastCamera{0.f, 0.f, 0.f};

}  // namespace

void WindComputeRenderManager::PreRender(CVarSet* set, const vec3& cameraPosition) {
  static_cast<void>(set);
  std::lock_guard<std::mutex> lock(g_WindComputeLock);
  ++g_WindComputePreRenders;
  g_WindComputeLastCamera = cameraPosition;
}

std::uint32_t WindComputeRenderManager::GetPreRenderCount() {
  std::lock_guard<std::mutex> lock(g_WindComputeLock);
  return g_WindComputePreRenders;
}

vec3 WindComputeRenderManager::GetLastCameraPosition() {
  std::lock_guard<std::mutex> lock(g_WindComputeLock);
  return g_WindComputeLastCamera;
}
