#include "rendercore/Renderer/RendererStartup.h"

#include <new>

#include "platform/basekit/logger/Logger.h"
#include "rendercore/Postprocess/CPPManager.h"
#include "rendercore/Renderer/CRenderer.h"

int r_Initialize(const SRendererStartupArgs& args) {
  if (g_pRenderer) return 1;
  g_pRenderer = new (std::nothrow) CRenderer();
  if (!g_pRenderer) return 2;
  if (!g_pPostProcess) g_pPostProcess = new (std::nothrow) CPPManager();
  if (!args.m_NoRender) SC_LOG_INFO("Renderer: no graphics back end on this platform; running the null renderer");
  return 1;
}

void r_Shutdown() {
  delete g_pPostProcess;
  g_pPostProcess = nullptr;
  delete g_pRenderer;
  g_pRenderer = nullptr;
}
