#include <gtest/gtest.h>

#include <cstdint>

#include "simcore/engine/Levels/CTimeManager.h"

namespace {

std::int64_t g_TimeManagerTestNowUs = 0;
std::int64_t TimeManagerTestClock() { return g_TimeManagerTestNowUs; }

TEST(TimeManager, UpdatesFollowTheClock) {
  struct Case {
    const char* name;
    std::int64_t nowUs;
    double delta;
    double time;
  };
  // Each row continues from the one before.
  constexpr Case kCases[] = {{"first_step", 16000, 0.016, 0.016},
                             {"same_instant", 16000, 0.0, 0.016},
                             {"clock_steps_back", 10000, 0.0, 0.016},
                             {"after_step_back", 12000, 0.002, 0.018}};
  g_TimeManagerTestNowUs = 0;
  CTimeManager timer;
  timer.SetClock(&TimeManagerTestClock);
  timer.SetLastUpdateNow();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_TimeManagerTestNowUs = c.nowUs;
    timer.Update();
    EXPECT_DOUBLE_EQ(timer.GetTimeDelta(), c.delta);
    EXPECT_NEAR(timer.GetTime(), c.time, 1e-12);
  }
}

TEST(TimeManager, SetLastUpdateNowSkipsTheElapsedTime) {
  g_TimeManagerTestNowUs = 1000000;
  CTimeManager timer;
  timer.SetClock(&TimeManagerTestClock);
  timer.SetLastUpdateNow();
  g_TimeManagerTestNowUs = 6000000;  // a 5 s load
  timer.SetLastUpdateNow();
  g_TimeManagerTestNowUs = 6020000;
  timer.Update();
  EXPECT_DOUBLE_EQ(timer.GetTimeDelta(), 0.02);
  timer.SetTimer(100.0);
  EXPECT_DOUBLE_EQ(timer.GetTime(), 100.0);
  EXPECT_DOUBLE_EQ(timer.GetTimeDelta(), 0.02);
}

TEST(TimeManager, PerformanceCounterNeverRunsBackwards) {
  CTimeManager timer;
  const std::int64_t a = timer.QueryTimeInMicroseconds();
  const std::int64_t b = timer.QueryTimeInMicroseconds();
  EXPECT_GE(b, a);
  timer.Update();
  EXPECT_GE(timer.GetTimeDelta(), 0.0);
}

}  // namespace
