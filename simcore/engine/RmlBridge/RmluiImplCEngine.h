#pragma once
// RmluiImplCEngine: the engine's adapter for the HTML/CSS overlay, a renderer entity. This least
// form keeps what the game drives: one shared instance, prepared on demand; its package,
// initialized for an output size and a platform name; shown at a size or hidden; a request to
// destroy it at the next frame step; and the per-frame calls, counted. The HTML UI bridge
// subsystem replaces it with the real overlay.
#include <cstdint>
#include <string>

#include "rendercore/Scene/CEntity.h"

class RmluiImplCEngine : public CEntity {
 public:
  // The shared instance; null until Prepare.
  static RmluiImplCEngine* Get();
  // Creates the shared instance when missing and answers it; never fails.
  static RmluiImplCEngine* Prepare();
  // Destroys the shared instance; nothing when there is none.
  static void Destroy();
  // The frame step's overlay work: when the instance is initialized, either destroy it (it
  // asked to be) or run its frame cleanup, begin frame, main loop and end frame, in order.
  // Nothing without an initialized instance.
  static void RunFrameStep();

  // Initializes the package for an output size and platform ("steam", "epic", "unknow").
  // False (nothing changes) for a size of 0 or less.
  bool InitPackage(int width, int height, const std::string& platform);
  bool IsInitialized() const { return m_Initialized; }
  const std::string& GetPlatformName() const { return m_Platform; }
  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }

  // Shows at a size; nothing before InitPackage.
  void Show(int width, int height);
  void Hide() { m_Shown = false; }
  bool IsShown() const { return m_Shown; }

  void RequestDestroy() { m_DestroyRequested = true; }
  bool IsDestroyRequested() const { return m_DestroyRequested; }

  // Per-frame calls run by RunFrameStep.
  void FrameCleanup() { ++m_FrameCleanups; }
  void BeginFrame() { ++m_BeginFrames; }
  void MainLoop() { ++m_MainLoops; }
  void EndFrame() { ++m_EndFrames; }
  int GetFramesRun() const { return m_EndFrames; }

 private:
  RmluiImplCEngine() = default;

  bool m_Initialized = false;
  bool m_Shown = false;
  bool m_DestroyRequested = false;
  int m_Width = 0;
  int m_Height = 0;
  std::string m_Platform;
  int m_FrameCleanups = 0;
  int m_BeginFrames = 0;
  int m_MainLoops = 0;
  int m_EndFrames = 0;
};
