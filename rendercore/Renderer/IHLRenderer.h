#pragma once
// The renderer object's interface as the engine core reaches it through g_pRenderer. Only the
// operations the engine calls so far exist. Each default is what a renderer without a GPU
// back end answers, so a renderer made for a test overrides only what it needs.
#include <cstdint>

class CTTFMapInfo;
class IRendererLevel;
struct HWND__;
struct aabb;
struct extents;
struct mtx34;
struct vec4;
struct SBridgeOutput;
struct SFrameRendering;

class IHLRenderer {
 public:
  virtual ~IHLRenderer() = default;
  // Takes the renderer's ownership (counted; nests on one thread). requester may be null.
  virtual void AcquireOwnership(const char* requester) = 0;
  // Gives back one AcquireOwnership.
  virtual void ReleaseOwnership() = 0;
  // The debug font; null before the renderer is ready.
  virtual CTTFMapInfo* GetDebugFont() = 0;
  // True when no real renderer runs: device-only work (ray tracing, HDR data of the output,
  // the sanity check of stored video settings) is skipped by its callers.
  virtual bool IsNullRenderer() const { return true; }
  // Whether the back end has ray tracing switched on; false without a back end.
  virtual bool IsDxrtEnabled() const { return false; }
  // Whether the device can trace rays (capability bit 5 of the device information); false
  // without a back end.
  virtual bool IsDxrtSupported() const { return false; }
  // Starts a frame on the outputs; 1 when the scene began, 0 when nothing may be drawn.
  virtual int BeginFrame(SBridgeOutput* main, SBridgeOutput* secondary) = 0;
  // Ends the frame BeginFrame began; nothing without one.
  virtual void EndFrame() = 0;
  // Presents and counts the frame; answers 1.
  virtual int Present(SBridgeOutput* main, SBridgeOutput* secondary) = 0;
  // Runs the renderer's frame body for a gathered frame; a null request is ignored.
  virtual void RenderRequestExecute(const SFrameRendering* request) = 0;
  // The task flags render jobs are dispatched with.
  virtual void SetRenderTaskFlags(std::uint32_t flags) = 0;
  // Binds the main output to `window` when none exists yet; later calls change nothing.
  virtual void InitializeMainOutput(HWND__* window) = 0;
  // The main output; null while none exists (always null without a back end).
  virtual SBridgeOutput* GetMainOutput() const { return nullptr; }
  // The game time the renderer's clock starts from.
  virtual void SetInitialTime(float seconds) = 0;
  // A mip bias that replaces the global one while a screenshot is taken, and its end.
  virtual void SetGlobalMipBiasScreenshotOverride(float bias) = 0;
  virtual void RemoveGlobalMipBiasScreenshotOverride() = 0;
  // Queues a box for the frame's debug drawing: `box` placed by `world` (null: in world
  // space) in `colour`; `flags` and `solid` go to the debug renderer with it, `level` picks
  // the level's debug renderer (null: the global one). The centre-and-half-size form draws
  // the same box as the corner form.
  virtual void DebugExtents(const aabb& box, const vec4& colour, std::uint32_t flags, const mtx34* world, bool solid,
                            const IRendererLevel* level) = 0;
  virtual void DebugExtents(const extents& box, const vec4& colour, std::uint32_t flags, const mtx34* world,
                            bool solid, const IRendererLevel* level) = 0;
};
