#pragma once
// CCountersSystem: the 15 engine counters the overlay shows. Names and limits come from
// "EngineCounters.scr"; the values are written by the overlay pass each frame.
#include <cstdint>
#include <string>

class ICountersSystem {
 public:
  virtual ~ICountersSystem() = default;
  virtual int GetCount() const = 0;
  // Null / 0 / false for an index outside 0..14.
  virtual const char* GetName(int index) const = 0;
  virtual float GetValue(int index) const = 0;
  virtual float GetLimit1(int index) const = 0;
  virtual float GetLimit2(int index) const = 0;
  virtual bool IsInteger(int index) const = 0;
  // Exact name comparison; -1 (all bits set) when no counter has the name.
  virtual std::uint32_t FindCounter(const char* name) const = 0;
};

class CCountersSystem : public ICountersSystem {
 public:
  static constexpr int kCounters = 15;
  // What the overlay pass writes into each counter every drawn frame. Counters 9 to 11 are
  // left to the game.
  enum ECounter : int {
    kFramesRendered = 0,   // the game's render counter
    kLogicFrames = 1,      // logic frames finished
    kGpuWaitMs = 2,        // the renderer's GPU wait of the last frame (0 without a GPU)
    kGpuTimeMs = 3,        // the renderer's GPU time of the last frame (0 without a GPU)
    kPresentedFrames = 4,  // the renderer's frame index
    kFrameRequests = 5,    // frame requests the renderer executed
    kDebugBoxes = 6,       // debug boxes queued for the frame
    kDrawnViews = 7,       // level views gathered into the frame
    kPeakMemoryMB = 8,     // the process's peak resident memory
    kTicks = 12,           // logic ticks run
    kJobThreads = 13,      // the job manager's worker threads
    kLoadedLevels = 14,    // loaded levels of the game
  };

  int GetCount() const override { return kCounters; }
  const char* GetName(int index) const override;
  float GetValue(int index) const override;
  float GetLimit1(int index) const override;
  float GetLimit2(int index) const override;
  bool IsInteger(int index) const override;
  std::uint32_t FindCounter(const char* name) const override;

  // Ignored for an index outside 0..14.
  void SetValue(int index, float value);
  // Reads `fcntr(index, name, a, b)` / `icntr(...)` lines of the script's "main" block
  // (`icntr` limits are read as integers). A missing file keeps the defaults (false); lines
  // with an index outside 0..14 are skipped, lines with too few arguments skipped and logged.
  bool Configure(const char* path = "EngineCounters.scr");

 private:
  struct SCounter {
    std::string m_Name = "unnamed";
    float m_Value = 0.f;
    float m_Limit1 = 0.f;
    float m_Limit2 = 0.f;
    bool m_Integer = false;
  };
  const SCounter* At(int index) const { return index >= 0 && index < kCounters ? &m_Counters[index] : nullptr; }
  SCounter m_Counters[kCounters];
};
