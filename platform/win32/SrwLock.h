#pragma once
// Slim reader/writer locks: not recursive, usable when zero-initialised (SRWLOCK_INIT),
// never destroyed, the size of a pointer as on Windows.
#include "platform/win32/Types.h"

struct SRWLOCK {
  std::uint32_t State;    // bit 31: held exclusively; bits 0..30: shared holders
  std::uint32_t Waiters;  // threads about to sleep or sleeping on State
};
using PSRWLOCK = SRWLOCK*;
inline constexpr SRWLOCK SRWLOCK_INIT = {0, 0};

void InitializeSRWLock(PSRWLOCK lock);
void AcquireSRWLockExclusive(PSRWLOCK lock);
void AcquireSRWLockShared(PSRWLOCK lock);
void ReleaseSRWLockExclusive(PSRWLOCK lock);
void ReleaseSRWLockShared(PSRWLOCK lock);
// Non-zero when taken; 0 when the lock is held in a way that conflicts.
BOOLEAN TryAcquireSRWLockExclusive(PSRWLOCK lock);
BOOLEAN TryAcquireSRWLockShared(PSRWLOCK lock);
