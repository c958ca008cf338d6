#pragma once
// The renderer object behind g_pRenderer. No graphics back end exists on this platform, so it
// runs as the null renderer: every frame operation keeps its place and order in the engine's
// frame (the scene always begins, so the frame path runs in full) and draws nothing; what it
// was asked is counted so the order can be checked.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/vec.h"
#include "rendercore/Renderer/IHLRenderer.h"

class CRenderer : public IHLRenderer {
 public:
  ~CRenderer() override = default;
  // Enters the renderer's lock; re-entrant like a critical section. Never fails.
  void AcquireOwnership(const char* requester) override;
  void ReleaseOwnership() override;
  // Null until a debug font has been loaded.
  CTTFMapInfo* GetDebugFont() override { return nullptr; }
  // Always true: no graphics back end exists yet.
  bool IsNullRenderer() const override { return true; }
  // Output size in pixels; the null renderer's is fixed.
  int GetWidth() const { return 1920; }
  int GetHeight() const { return 1080; }

  // --- Frame (host thread and the render task). Nothing reaches a device.
  // Answers 1: the null scene always begins, so the engine gathers and submits its frame.
  int BeginFrame(SBridgeOutput* main, SBridgeOutput* secondary) override;
  void EndFrame() override;
  // Answers 1 and advances the frame index.
  int Present(SBridgeOutput* main, SBridgeOutput* secondary) override;
  void RenderRequestExecute(const SFrameRendering* request) override;
  void SetRenderTaskFlags(std::uint32_t flags) override { m_RenderTaskFlags.store(flags); }
  std::uint32_t GetRenderTaskFlags() const { return m_RenderTaskFlags.load(); }
  // The frame index: advanced by every Present.
  std::uint64_t GetCurrentFrameIndex() const { return m_FrameIndex.load(); }
  std::uint64_t GetBegunFrames() const { return m_BegunFrames.load(); }
  std::uint64_t GetEndedFrames() const { return m_EndedFrames.load(); }
  std::uint64_t GetExecutedRequests() const { return m_ExecutedRequests.load(); }
  // Remembers the window the main output would be made for; the first window stays.
  void InitializeMainOutput(HWND__* window) override;
  // The window InitializeMainOutput remembered; null before it.
  HWND__* GetMainOutputWindow() const;
  // Forgets the main output's window (the window is going away); a later InitializeMainOutput
  // binds again. Never fails.
  void ReleaseMainOutput() { m_MainOutputWindow.store(nullptr); }
  void SetInitialTime(float seconds) override { m_InitialTime.store(seconds); }
  float GetInitialTime() const { return m_InitialTime.load(); }
  void SetGlobalMipBiasScreenshotOverride(float bias) override {
    m_MipBiasOverride.store(bias);
    m_MipBiasOverrideActive.store(true);
  }
  void RemoveGlobalMipBiasScreenshotOverride() override {
    m_MipBiasOverrideActive.store(false);
    m_MipBiasOverride.store(0.f);
  }
  // The screenshot override while one is active, else 0.
  float GetGlobalMipBias() const { return m_MipBiasOverrideActive.load() ? m_MipBiasOverride.load() : 0.f; }

 // One debug box queued for the frame.
  struct SDebugBox {
    extents m_Box;
    vec4 m_Colour;
    bool m_Flag = false;
    // Set by DebugExtents: where the box is placed (identity when in world space), the
    // debug renderer's flags and the level it was drawn for (null: the global one).
    mtx34 m_World;
    std::uint32_t m_Flags = 0;
    const IRendererLevel* m_Level = nullptr;
  };
  // Queues an extents box in `colour` for the frame's debug drawing (`flag` goes to the debug
  // renderer with it). The queue holds at most kMaxDebugBoxes; further boxes of the frame are
  // dropped, so a caller drawing every frame cannot grow it while nothing consumes it.
  void DebugDrawBox(const extents& box, const vec4& colour, bool flag);
  // Both forms queue like DebugDrawBox (`solid` as its flag), keeping the placement too.
  void DebugExtents(const aabb& box, const vec4& colour, std::uint32_t flags, const mtx34* world, bool solid,
                    const IRendererLevel* level) override;
  void DebugExtents(const extents& box, const vec4& colour, std::uint32_t flags, const mtx34* world, bool solid,
                    const IRendererLevel* level) override;
  // A copy of the boxes queued since the last ClearDebugBoxes.
  std::vector<SDebugBox> GetDebugBoxes() const;
  // Ends the frame's debug drawing.
  void ClearDebugBoxes();
  static constexpr std::size_t kMaxDebugBoxes = 16384;

 private:
  std::recursive_mutex m_Ownership;
  mutable std::mutex m_DebugLock;
  std::vector<SDebugBox> m_DebugBoxes;
  std::atomic<std::uint32_t> m_RenderTaskFlags{0};
  std::atomic<std::uint64_t> m_FrameIndex{0};
  std::atomic<std::uint64_t> m_BegunFrames{0};
  std::atomic<std::uint64_t> m_EndedFrames{0};
  std::atomic<std::uint64_t> m_ExecutedRequests{0};
  std::atomic<HWND__*> m_MainOutputWindow{nullptr};
  std::atomic<float> m_InitialTime{0.f};
  std::atomic<float> m_MipBiasOverride{0.f};
  std::atomic<bool> m_MipBiasOverrideActive{false};
};

// Set by r_Initialize, cleared by r_Shutdown; null until the renderer starts.
extern CRenderer* g_pRenderer;
