#pragma once
// The remote-desktop queries the game asks at start-up: the system metric, the terminal
// server's registry key and the process's session number. This platform has no remote
// desktop sessions and no registry: the metric answers 0 and the key cannot be opened, so
// every process runs in the local console session 0.
#include "platform/win32/Handle.h"
#include "platform/win32/Types.h"

// System metric index of "runs in a remote session".
constexpr int SM_REMOTESESSION = 0x1000;

// Registry handles: opaque; only predefined roots exist.
struct HKEY__;
using HKEY = HKEY__*;
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<INT_PTR>(0x80000002)))

constexpr DWORD KEY_READ = 0x20019;
// Registry results are LONG: these are ERROR_SUCCESS, ERROR_FILE_NOT_FOUND and
// ERROR_INVALID_PARAMETER (Handle.h) as the registry answers them.
constexpr LONG kRegSuccess = static_cast<LONG>(ERROR_SUCCESS);
constexpr LONG kRegFileNotFound = 2;
constexpr LONG kRegInvalidParameter = static_cast<LONG>(ERROR_INVALID_PARAMETER);
constexpr DWORD REG_DWORD = 4;

// The metric's value; 0 for every index here (no remote session, no metric source).
int GetSystemMetrics(int index);
// Opens a registry key for reading; kRegFileNotFound (no registry here) or
// kRegInvalidParameter for a null root, name or out-handle. `*result` is null on failure.
LONG RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD options, DWORD access, HKEY* result);
// Reads a value of an open key; kRegInvalidParameter for a key this layer never opened.
LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Closes an open key; kRegInvalidParameter for a null key.
LONG RegCloseKey(HKEY key);
// The session number of a process; FALSE for a null out-argument or a process id that does
// not exist. Every live process is in session 0.
BOOL ProcessIdToSessionId(DWORD processId, DWORD* sessionId);
// The calling process's id.
DWORD GetCurrentProcessId();
