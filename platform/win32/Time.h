#pragma once
// Clocks and waits. The performance counter runs at 10 MHz over CLOCK_MONOTONIC.
#include "platform/win32/Types.h"

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Milliseconds since an arbitrary start; wraps at 2^32 as on Windows.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
// Yields the rest of the time slice; TRUE when another thread could run.
BOOL SwitchToThread();
