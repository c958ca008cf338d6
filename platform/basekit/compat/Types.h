#pragma once
// Fixed-width types and the Windows spellings the engine's data and interfaces use.
#include <cstddef>
#include <cstdint>

// Windows `long` is 32-bit and `__int64` is `long long`; reflected templates rely on
// `__int64` being a distinct spelling of `long long`, never `int64_t` (which is `long` here).
typedef long long __int64;
typedef unsigned long long __uint64;

// The engine's wide character. Every UTF-16 text in files, on the wire and in wide engine
// strings uses it: Linux `wchar_t` is 32-bit and would change those layouts.
using wchar16 = char16_t;

static_assert(sizeof(wchar16) == 2);
static_assert(sizeof(__int64) == 8);
