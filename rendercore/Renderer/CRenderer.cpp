#include "rendercore/Renderer/CRenderer.h"

void CRenderer::AcquireOwnership(const char* /*requester*/) { m_Ownership.lock(); }

void CRenderer::ReleaseOwnership() { m_Ownership.unlock(); }

int CRenderer::BeginFrame(SBridgeOutput* /*main*/, SBridgeOutput* /*secondary*/) {
  m_BegunFrames.fetch_add(1);
  return 1;
}

void CRenderer::EndFrame() { m_EndedFrames.fetch_add(1); }

int CRenderer::Present(SBridgeOutput* /*main*/, SBridgeOutput* /*secondary*/) {
  m_FrameIndex.fetch_add(1);
  return 1;
}

void CRenderer::RenderRequestExecute(const SFrameRendering* request) {
  if (request) m_ExecutedRequests.fetch_add(1);
}

void CRenderer::InitializeMainOutput(HWND__* window) {
  HWND__* none = nullptr;
  m_MainOutputWindow.compare_exchange_strong(none, window);
}

HWND__* CRenderer::GetMainOutputWindow() const { return m_MainOutputWindow.load(); }

void CRenderer::DebugDrawBox(const extents& box, const vec4& colour, bool flag) {
  std::lock_guard<std::mutex> guard(m_DebugLock);
  if (m_DebugBoxes.size() >= kMaxDebugBoxes) return;
  SDebugBox drawn;
  drawn.m_Box = box;
  drawn.m_Colour = colour;
  drawn.m_Flag = flag;
  m_DebugBoxes.push_back(drawn);
}

void CRenderer::DebugExtents(const aabb& box, const vec4& colour, std::uint32_t flags, const mtx34* world, bool solid,
                             const IRendererLevel* level) {
  DebugExtents(extents(box.get_min(), box.get_max()), colour, flags, world, solid, level);
}

void CRenderer::DebugExtents(const extents& box, const vec4& colour, std::uint32_t flags, const mtx34* world,
                             bool solid, const IRendererLevel* level) {
  std::lock_guard<std::mutex> guard(m_DebugLock);
  if (m_DebugBoxes.size() >= kMaxDebugBoxes) return;
  SDebugBox drawn;
  drawn.m_Box = box;
  drawn.m_Colour = colour;
  drawn.m_Flag = solid;
  if (world) drawn.m_World = *world;
  drawn.m_Flags = flags;
  drawn.m_Level = level;
  m_DebugBoxes.push_back(drawn);
}

std::vector<CRenderer::SDebugBox> CRenderer::GetDebugBoxes() const {
  std::lock_guard<std::mutex> guard(m_DebugLock);
  return m_DebugBoxes;
}

void CRenderer::ClearDebugBoxes() {
  std::lock_guard<std::mutex> guard(m_DebugLock);
  m_DebugBoxes.clear();
}
