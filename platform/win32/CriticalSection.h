#pragma once
// Critical sections: recursive mutexes, as on Windows, where a thread may enter one it holds.
#include "platform/win32/Types.h"

// Same size as the Windows structure; the mutex lives inside.
struct CRITICAL_SECTION {
  alignas(8) unsigned char Opaque[40];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
// The spin count is accepted and unused. Always TRUE.
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount);
void EnterCriticalSection(LPCRITICAL_SECTION section);
// TRUE when entered (also when the calling thread holds it already), FALSE when another
// thread holds it.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
