#pragma once
// SFrameRendering, least form: the frame request the engine gathers for one drawn frame and
// hands to the renderer (IHLRenderer::RenderRequestExecute): the post-process viewport, the
// renderer's frame number, the contexts, the variable set the frame's passes read, the
// engine's probe and voxel managers and one view per drawn level. Scenes and environments of
// levels join with the scene subsystem; until then a view carries none.
#include <cstdint>
#include <vector>

#include "platform/basekit/math/vec.h"

class CBaseCamera;
class CEnvprobeMgr;
class CVarSet;
class CVoxelizerRuntimeMgr;
class IHLComputeContext;
class IHLRenderContext;

struct SFrameRendering {
  // What one level puts into the frame. Pointers are borrowed for the frame.
  struct SView {
    void* m_Scene = nullptr;
    void* m_Environment = nullptr;
    int m_WorldIndex = -1;
    CBaseCamera* m_Cameras[2] = {nullptr, nullptr};
    CVarSet* m_VarSet = nullptr;
  };

  int m_ViewportId = 0;
  std::uint64_t m_Frame = 0;
  IHLRenderContext* m_RenderContext = nullptr;
  IHLComputeContext* m_ComputeContext = nullptr;
  // Never null once the frame is gathered: the renderer's default set stands in.
  CVarSet* m_VarSet = nullptr;
  CEnvprobeMgr* m_EnvprobeMgr = nullptr;
  CVoxelizerRuntimeMgr* m_VoxelizerMgr = nullptr;
  std::vector<SView> m_Views;

  // The frame's camera: the first view's that has one; null when none has.
  const CBaseCamera* GetCamera() const {
    for (const SView& view : m_Views)
      if (view.m_Cameras[0]) return view.m_Cameras[0];
    return nullptr;
  }
  // The frame's scene: the first view's; null when no level brings one.
  void* GetScene() const {
    for (const SView& view : m_Views)
      if (view.m_Scene) return view.m_Scene;
    return nullptr;
  }
};
