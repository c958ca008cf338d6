#include "platform/win32/SrwLock.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>

namespace {

constexpr std::uint32_t kExclusive = 0x80000000u;

void FutexWait(std::uint32_t* word, std::uint32_t expected) {
  syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}
void FutexWakeAll(std::uint32_t* word) {
  syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

// Sleeps while State still reads `seen`. Waiters is raised before State is read again so a
// releaser either sees the sleeper (and wakes it) or the sleeper sees the release: both
// sides use sequentially consistent operations.
void SleepWhileBlocked(PSRWLOCK lock, bool (*blocked)(std::uint32_t)) {
  std::atomic_ref<std::uint32_t> state(lock->State);
  std::atomic_ref<std::uint32_t> waiters(lock->Waiters);
  waiters.fetch_add(1);
  const std::uint32_t seen = state.load();
  if (blocked(seen)) FutexWait(&lock->State, seen);
  waiters.fetch_sub(1);
}

void WakeIfWaiting(PSRWLOCK lock) {
  if (std::atomic_ref<std::uint32_t>(lock->Waiters).load() != 0) FutexWakeAll(&lock->State);
}

}  // namespace

void InitializeSRWLock(PSRWLOCK lock) { *lock = SRWLOCK_INIT; }

BOOLEAN TryAcquireSRWLockExclusive(PSRWLOCK lock) {
  std::uint32_t expected = 0;
  return std::atomic_ref<std::uint32_t>(lock->State).compare_exchange_strong(expected, kExclusive)
             ? 1
             : 0;
}

BOOLEAN TryAcquireSRWLockShared(PSRWLOCK lock) {
  std::atomic_ref<std::uint32_t> state(lock->State);
  std::uint32_t cur = state.load();
  while (!(cur & kExclusive)) {
    if (state.compare_exchange_weak(cur, cur + 1)) return 1;
  }
  return 0;
}

void AcquireSRWLockExclusive(PSRWLOCK lock) {
  while (!TryAcquireSRWLockExclusive(lock)) {
    SleepWhileBlocked(lock, [](std::uint32_t s) { return s != 0; });
  }
}

void AcquireSRWLockShared(PSRWLOCK lock) {
  while (!TryAcquireSRWLockShared(lock)) {
    SleepWhileBlocked(lock, [](std::uint32_t s) { return (s & kExclusive) != 0; });
  }
}

void ReleaseSRWLockExclusive(PSRWLOCK lock) {
  std::atomic_ref<std::uint32_t>(lock->State).store(0);
  WakeIfWaiting(lock);
}

void ReleaseSRWLockShared(PSRWLOCK lock) {
  if (std::atomic_ref<std::uint32_t>(lock->State).fetch_sub(1) == 1) WakeIfWaiting(lock);
}
