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
  // Setting the time clears the delta and restarts the elapsed time from now.
  g_TimeManagerTestNowUs = 7000000;
  timer.SetTimer(100.0);
  EXPECT_DOUBLE_EQ(timer.GetTime(), 100.0);
  EXPECT_DOUBLE_EQ(timer.GetTimeDelta(), 0.0);
  EXPECT_EQ(timer.GetGameTimeInResolution(), 100000000u);
  g_TimeManagerTestNowUs = 7010000;
  timer.Update();
  EXPECT_NEAR(timer.GetTime(), 100.01, 1e-9);
}

TEST(TimeManager, DeltaIsCappedThenSpedUp) {
  struct Case {
    const char* name;
    std::uint32_t maxMs;
    float speedUp;
    std::int64_t elapsedUs;
    double delta;
  };
  constexpr Case kCases[] = {{"hitch_capped", 67, 1.f, 500000, 0.067},
                             {"under_cap", 67, 1.f, 16000, 0.016},
                             {"double_speed", 67, 2.f, 16000, 0.032},
                             {"cap_before_speed_up", 100, 0.5f, 300000, 0.05}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_TimeManagerTestNowUs = 0;
    CTimeManager timer;
    EXPECT_EQ(timer.GetMaxTimeDeltaInMiliseconds(), 67u);
    EXPECT_EQ(timer.GetSpeedUp(), 1.f);
    timer.SetClock(&TimeManagerTestClock);
    timer.SetLastUpdateNow();
    timer.SetMaxTimeDeltaInMiliseconds(c.maxMs);
    timer.SetSpeedUp(c.speedUp);
    g_TimeManagerTestNowUs = c.elapsedUs;
    timer.Update();
    EXPECT_NEAR(timer.GetTimeDelta(), c.delta, 1e-9);
    EXPECT_NEAR(timer.GetTime(), c.delta, 1e-9);
  }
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
