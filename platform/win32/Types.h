#pragma once
// Windows scalar and handle types with their Windows widths (LP64 `long` is 64-bit here).
#include <cstdint>

#include "platform/basekit/compat/Types.h"

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using LONGLONG = long long;
using ULONGLONG = unsigned long long;
using HANDLE = void*;
using HRESULT = std::int32_t;
using BOOLEAN = std::uint8_t;
using INT_PTR = std::intptr_t;
using LPVOID = void*;
using LPSTR = char*;
using LPCSTR = const char*;
// Wide Windows strings are UTF-16: the engine's 16-bit character, not Linux `wchar_t`.
using LPCWSTR = const wchar16*;

// A loaded module. Opaque: only the module layer looks inside.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// Windows declares INT_PTR (*)(); the generic void (*)() lets callers cast to the real
// type without g++'s incompatible-function-cast warning.
using FARPROC = void (*)();

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)))

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
