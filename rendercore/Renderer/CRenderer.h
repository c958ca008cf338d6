#pragma once
// The renderer object behind g_pRenderer.
#include <mutex>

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

 private:
  std::recursive_mutex m_Ownership;
};

// Set by r_Initialize, cleared by r_Shutdown; null until the renderer starts.
extern CRenderer* g_pRenderer;
