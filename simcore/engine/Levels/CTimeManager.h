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

  // Advances the clock to now: delta = now - last update (never negative), time += delta.
  void Update();
  // The next Update skips the time elapsed until now (delta 0 for it).
  void SetLastUpdateNow();
  // Sets the game time (seconds) without touching the delta.
  void SetTimer(double seconds);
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
};

// The game timer; null until the engine start-up makes it.
extern CTimeManager* g_game_timer;
