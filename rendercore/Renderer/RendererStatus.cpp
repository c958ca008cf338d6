#include "rendercore/Renderer/RendererStatus.h"

#include <atomic>

namespace {
std::atomic<bool> g_RendererDx12{false};
std::atomic<bool> g_RendererDx11Shaders{false};
}  // namespace

namespace renderer_status {

void MarkDx12Usage() { g_RendererDx12.store(true); }
bool IsDx12Used() { return g_RendererDx12.load(); }
void MarkUseDx11ShadersOnDx12() { g_RendererDx11Shaders.store(true); }
bool UsesDx11ShadersOnDx12() { return g_RendererDx11Shaders.load(); }
void Reset() {
  g_RendererDx12.store(false);
  g_RendererDx11Shaders.store(false);
}

}  // namespace renderer_status
