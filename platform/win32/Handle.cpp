#include "platform/win32/Handle.h"

#include <unistd.h>

#include "platform/basekit/thread/KernelObject.h"

namespace {
thread_local DWORD t_LastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_LastError; }
void SetLastError(DWORD error) { t_LastError = error; }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  core::sync::KernelObject* object = core::sync::KernelObject::Acquire(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  const bool signalled = object->Wait(milliseconds);
  object->Release();
  return signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle) {
  if (!core::sync::KernelObject::Close(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  const bool known = (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
                     priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
  if (!known) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  core::sync::KernelObject* object = core::sync::KernelObject::Acquire(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const bool ok = object->SetPriority(priority);
  object->Release();
  if (!ok) SetLastError(ERROR_INVALID_HANDLE);
  return ok ? TRUE : FALSE;
}

int GetThreadPriority(HANDLE thread) {
  core::sync::KernelObject* object = core::sync::KernelObject::Acquire(thread);
  if (!object) return THREAD_PRIORITY_NORMAL;
  const int priority = object->GetPriority();
  object->Release();
  return priority;
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }
