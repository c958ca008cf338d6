#pragma once
// The renderer object's interface as the engine core reaches it through g_pRenderer.
class CTTFMapInfo;

class IHLRenderer {
 public:
  virtual ~IHLRenderer() = default;
  // Takes the renderer's ownership (counted; nests on one thread). requester may be null.
  virtual void AcquireOwnership(const char* requester) = 0;
  // Gives back one AcquireOwnership.
  virtual void ReleaseOwnership() = 0;
  // The debug font; null before the renderer is ready.
  virtual CTTFMapInfo* GetDebugFont() = 0;
};
