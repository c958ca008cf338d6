#pragma once
// CViewPresets, least form: the view presets (per-viewport renderer settings chosen by the
// varlists) and the viewports they apply to. The start-up initializes them with the
// renderer's device information and registers the main viewport; the preset tree itself
// comes with the varlist subsystem. Header-only; host thread.
#include <algorithm>
#include <vector>

#include "rendercore/Renderer/RendererAPI.h"

class CViewPresets {
 public:
  // The process's presets; never null.
  static CViewPresets* Get() {
    static CViewPresets presets;
    return &presets;
  }
  // Takes the device's outputs (their count bounds the monitor index a preset may name).
  void Init(const RendererAPI::SDeviceInfo& device) {
    m_OutputCount = device.m_OutputCount;
    m_Initialized = true;
  }
  bool IsInitialized() const { return m_Initialized; }
  int GetOutputCount() const { return m_OutputCount; }
  // Registers a viewport once; false when it was registered already.
  bool RegisterViewport(int viewport) {
    if (std::find(m_Viewports.begin(), m_Viewports.end(), viewport) != m_Viewports.end()) return false;
    m_Viewports.push_back(viewport);
    return true;
  }
  bool IsViewportRegistered(int viewport) const {
    return std::find(m_Viewports.begin(), m_Viewports.end(), viewport) != m_Viewports.end();
  }
  // Back to the uninitialized state (a restarted game initializes again).
  void Reset() {
    m_Viewports.clear();
    m_OutputCount = 0;
    m_Initialized = false;
  }

 private:
  std::vector<int> m_Viewports;
  int m_OutputCount = 0;
  bool m_Initialized = false;
};
