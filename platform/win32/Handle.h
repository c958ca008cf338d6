#pragma once
// Handles, waits, thread queries and the per-thread last error. Threads started by
// sp_thread and events share one handle table, so one wait and one close serve all.
#include "platform/win32/Types.h"

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// Waits for the object to be signalled: WAIT_OBJECT_0, WAIT_TIMEOUT after `milliseconds`
// (INFINITE: never), or WAIT_FAILED with ERROR_INVALID_HANDLE for a null, closed or unknown
// handle.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// Closes a handle; FALSE with ERROR_INVALID_HANDLE for a null, closed or unknown one (a
// second close is refused, never a crash).
BOOL CloseHandle(HANDLE handle);

// Records a thread's priority (Linux threads keep theirs). FALSE for a handle that is not a
// thread or a value Windows does not define.
BOOL SetThreadPriority(HANDLE thread, int priority);
// The recorded priority; THREAD_PRIORITY_NORMAL for a thread never set or a bad handle.
int GetThreadPriority(HANDLE thread);
// The calling thread's kernel id (the id sp_thread reports).
DWORD GetCurrentThreadId();

// The calling thread's last error code, set by the failing calls of this layer.
DWORD GetLastError();
void SetLastError(DWORD error);
