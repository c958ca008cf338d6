#pragma once
// CTimeManager: the game clock. Time and delta in seconds, read by every tick; the clock
// underneath is the 10 MHz performance counter unless a test gives its own. The engine
// start-up makes the one game timer, `g_game_timer`, when it is missing.
#include <cstdint>

class CTimeManager {
 public:
  // A microsecond source; null restores the performance counter.
  using ClockFunc = std::int64_t (*)();

  CTimeManager();

  // Advances the clock to now: delta = min(now - last update, max delta) x speed-up (a
  // clock stepping back gives 0), time += delta.
  void Update();
  // The next Update skips the time elapsed until now (delta 0 for it).
  void SetLastUpdateNow();
  // Sets the game time (seconds, kept to whole microseconds), clears the delta and stamps
  // the last update now.
  void SetTimer(double seconds);
  // Cap of one frame's real elapsed time (67 ms at construction).
  void SetMaxTimeDeltaInMiliseconds(std::uint32_t ms) { m_MaxTimeDeltaMs = ms; }
  std::uint32_t GetMaxTimeDeltaInMiliseconds() const { return m_MaxTimeDeltaMs; }
  // Factor on every delta (1.0 at construction).
  void SetSpeedUp(float factor) { m_SpeedUp = factor; }
  float GetSpeedUp() const { return m_SpeedUp; }
  float GetGameTime() const { return static_cast<float>(m_Time); }
  // Game time in whole microseconds (0 while it is negative).
  std::uint64_t GetGameTimeInResolution() const;
  // Microseconds of the clock source.
  std::int64_t QueryTimeInMicroseconds() const;

  double GetTime() const { return m_Time; }
  double GetTimeDelta() const { return m_TimeDelta; }

  void SetClock(ClockFunc clock) { m_Clock = clock; }

 private:
  ClockFunc m_Clock = nullptr;
  std::int64_t m_LastUpdateUs = 0;
  double m_Time = 0.0;
  double m_TimeDelta = 0.0;
  std::uint32_t m_MaxTimeDeltaMs = 67;
  float m_SpeedUp = 1.f;
};

// The game timer; null until the engine start-up makes it.
extern CTimeManager* g_game_timer;
