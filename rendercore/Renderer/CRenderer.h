#pragma once
// The renderer object behind g_pRenderer.
#include <mutex>
#include <vector>

#include "platform/basekit/math/aabb.h"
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
  bool IsNullRenderer() const { return true; }
  // Output size in pixels; the null renderer's is fixed.
  int GetWidth() const { return 1920; }
  int GetHeight() const { return 1080; }

 // One debug box queued for the frame.
  struct SDebugBox {
    extents m_Box;
    vec4 m_Colour;
    bool m_Flag = false;
  };
  // Queues an extents box in `colour` for the frame's debug drawing (`flag` goes to the debug
  // renderer with it). The queue holds at most kMaxDebugBoxes; further boxes of the frame are
  // dropped, so a caller drawing every frame cannot grow it while nothing consumes it.
  void DebugDrawBox(const extents& box, const vec4& colour, bool flag);
  // A copy of the boxes queued since the last ClearDebugBoxes.
  std::vector<SDebugBox> GetDebugBoxes() const;
  // Ends the frame's debug drawing.
  void ClearDebugBoxes();
  static constexpr std::size_t kMaxDebugBoxes = 16384;

 private:
  std::recursive_mutex m_Ownership;
  mutable std::mutex m_DebugLock;
  std::vector<SDebugBox> m_DebugBoxes;
};

// Set by r_Initialize, cleared by r_Shutdown; null until the renderer starts.
extern CRenderer* g_pRenderer;
