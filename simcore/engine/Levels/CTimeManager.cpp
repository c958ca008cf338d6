#include "simcore/engine/Levels/CTimeManager.h"

#include <cmath>

#include "platform/win32/Time.h"

CTimeManager* g_game_timer = nullptr;

CTimeManager::CTimeManager() { m_LastUpdateUs = QueryTimeInMicroseconds(); }

std::int64_t CTimeManager::QueryTimeInMicroseconds() const {
  if (m_Clock) return m_Clock();
  LARGE_INTEGER count{};
  LARGE_INTEGER frequency{};
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  if (frequency.QuadPart <= 0) return 0;
  // Whole seconds and the remainder apart, so the product never overflows.
  const long long f = frequency.QuadPart;
  return static_cast<std::int64_t>((count.QuadPart / f) * 1000000LL + (count.QuadPart % f) * 1000000LL / f);
}

void CTimeManager::Update() {
  const std::int64_t now = QueryTimeInMicroseconds();
  // A clock that steps back (a test's, or a counter reset) gives no negative time step.
  std::int64_t elapsed = now > m_LastUpdateUs ? now - m_LastUpdateUs : 0;
  m_LastUpdateUs = now;
  // A hitch (a breakpoint, a long load) advances the game by one capped step only.
  const std::int64_t cap = static_cast<std::int64_t>(m_MaxTimeDeltaMs) * 1000;
  if (elapsed > cap) elapsed = cap;
  m_TimeDelta = static_cast<double>(elapsed) * 1e-6 * static_cast<double>(m_SpeedUp);
  m_Time += m_TimeDelta;
}

void CTimeManager::SetLastUpdateNow() { m_LastUpdateUs = QueryTimeInMicroseconds(); }

void CTimeManager::SetTimer(double seconds) {
  m_Time = std::trunc(seconds * 1e6) * 1e-6;
  m_TimeDelta = 0.0;
  m_LastUpdateUs = QueryTimeInMicroseconds();
}

std::uint64_t CTimeManager::GetGameTimeInResolution() const {
  return m_Time > 0.0 ? static_cast<std::uint64_t>(m_Time * 1e6) : 0u;
}
