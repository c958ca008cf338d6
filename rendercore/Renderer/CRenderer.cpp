#include "rendercore/Renderer/CRenderer.h"

void CRenderer::AcquireOwnership(const char* /*requester*/) { m_Ownership.lock(); }

void CRenderer::ReleaseOwnership() { m_Ownership.unlock(); }

void CRenderer::DebugDrawBox(const extents& box, const vec4& colour, bool flag) {
  std::lock_guard<std::mutex> guard(m_DebugLock);
  if (m_DebugBoxes.size() >= kMaxDebugBoxes) return;
  m_DebugBoxes.push_back(SDebugBox{box, colour, flag});
}

std::vector<CRenderer::SDebugBox> CRenderer::GetDebugBoxes() const {
  std::lock_guard<std::mutex> guard(m_DebugLock);
  return m_DebugBoxes;
}

void CRenderer::ClearDebugBoxes() {
  std::lock_guard<std::mutex> guard(m_DebugLock);
  m_DebugBoxes.clear();
}
