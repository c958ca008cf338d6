#include "platform/win32/RemoteSession.h"

#include <sys/types.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

int GetSystemMetrics(int) { return 0; }

LONG RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD, DWORD, HKEY* result) {
  if (!result) return kRegInvalidParameter;
  *result = nullptr;
  if (!root || !subKey) return kRegInvalidParameter;
  // No registry: every key is missing.
  return kRegFileNotFound;
}

LONG RegQueryValueExA(HKEY, LPCSTR, DWORD*, DWORD*, BYTE*, DWORD*) {
  // No key can be opened here, so no handle is valid.
  return kRegInvalidParameter;
}

LONG RegCloseKey(HKEY key) { return key ? kRegSuccess : kRegInvalidParameter; }

BOOL ProcessIdToSessionId(DWORD processId, DWORD* sessionId) {
  if (!sessionId) return FALSE;
  // Signal 0 only asks whether the process exists (EPERM: it exists, owned by another user).
  const pid_t pid = static_cast<pid_t>(processId);
  if (pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM)) return FALSE;
  *sessionId = 0;
  return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
