#pragma once
// Counting semaphores: a wait takes one count (WaitForSingleObject), ReleaseSemaphore adds.
#include "platform/win32/Handle.h"

constexpr DWORD ERROR_TOO_MANY_POSTS = 298;

// A new semaphore, or null with ERROR_INVALID_PARAMETER when the counts are inconsistent
// (initial < 0, maximum < 1, initial > maximum). Names are not shared between calls.
HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount,
                        LPCSTR name);
// Adds `releaseCount`; the count before goes to `previousCount` when given. FALSE, with
// nothing added, for a count below 1 (ERROR_INVALID_PARAMETER), one that would pass the
// maximum (ERROR_TOO_MANY_POSTS) or a handle that is not a live semaphore.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);
