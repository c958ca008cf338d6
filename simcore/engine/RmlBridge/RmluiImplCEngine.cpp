#include "simcore/engine/RmlBridge/RmluiImplCEngine.h"

#include <memory>
#include <mutex>

namespace {

std::mutex g_RmluiLock;
std::unique_ptr<RmluiImplCEngine> g_RmluiInstance;

}  // namespace

RmluiImplCEngine* RmluiImplCEngine::Get() {
  std::lock_guard<std::mutex> lock(g_RmluiLock);
  return g_RmluiInstance.get();
}

RmluiImplCEngine* RmluiImplCEngine::Prepare() {
  std::lock_guard<std::mutex> lock(g_RmluiLock);
  if (!g_RmluiInstance) g_RmluiInstance.reset(new RmluiImplCEngine());
  return g_RmluiInstance.get();
}

void RmluiImplCEngine::Destroy() {
  std::unique_ptr<RmluiImplCEngine> gone;
  std::lock_guard<std::mutex> lock(g_RmluiLock);
  gone.swap(g_RmluiInstance);
}

void RmluiImplCEngine::RunFrameStep() {
  RmluiImplCEngine* overlay = Get();
  if (!overlay || !overlay->IsInitialized()) return;
  if (overlay->IsDestroyRequested()) {
    Destroy();
    return;
  }
  overlay->FrameCleanup();
  overlay->BeginFrame();
  overlay->MainLoop();
  overlay->EndFrame();
}

bool RmluiImplCEngine::InitPackage(int width, int height, const std::string& platform) {
  if (width <= 0 || height <= 0) return false;
  m_Width = width;
  m_Height = height;
  m_Platform = platform;
  m_Initialized = true;
  return true;
}

void RmluiImplCEngine::Show(int width, int height) {
  if (!m_Initialized) return;
  m_Width = width;
  m_Height = height;
  m_Shown = true;
}
