#include "platform/win32/Time.h"

#include <sched.h>
#include <time.h>

namespace {
constexpr LONGLONG kCounterHz = 10'000'000;

LONGLONG MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<LONGLONG>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}
}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  count->QuadPart = MonotonicNs() / (1'000'000'000LL / kCounterHz);
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  frequency->QuadPart = kCounterHz;
  return TRUE;
}

DWORD GetTickCount() { return static_cast<DWORD>(MonotonicNs() / 1'000'000LL); }

void Sleep(DWORD milliseconds) {
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

BOOL SwitchToThread() { return sched_yield() == 0 ? TRUE : FALSE; }
