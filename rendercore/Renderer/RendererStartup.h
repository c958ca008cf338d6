#pragma once
// Renderer start-up and shut-down. There is no graphics back end on this platform yet, so
// the renderer that starts is always the null renderer: it accepts every call and draws
// nothing.

// What the game passes to r_Initialize.
struct SRendererStartupArgs {
  int m_Monitor = 0;
  int m_DisplayMode = 0;
  bool m_NoRender = false;  // "/norender"
  bool m_Editor = false;
  bool m_Vsm = false;  // "/vsm"
  void* m_Window = nullptr;
  // Streaming budgets of the game settings file (0: the renderer's own).
  int m_TextureStreamMem = 0;
  int m_AsyncTextureStreamMem = 0;
  int m_TemporalTexturePreallocMem = 0;
  int m_HSMsCount = 0;
};

// Starts the renderer and sets g_pRenderer (and the post-processing manager). Answers the renderer status: 1 ready, 0 the
// machine is too weak, -1 start-up declined; another value is a failed start. Calling it
// again while a renderer exists answers 1 and keeps it.
int r_Initialize(const SRendererStartupArgs& args);
// Deletes the renderer and clears g_pRenderer; nothing when none exists.
void r_Shutdown();
