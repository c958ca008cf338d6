#pragma once
// The process command line as one string, as Windows gives it, and the case-insensitive
// search the engine uses to find switches in it.
#include "platform/win32/Types.h"

// The command line: the arguments of /proc/self/cmdline joined by spaces, an argument with
// blanks or quotes (or an empty one) quoted the Windows way. Valid until the process ends
// or the test hook changes it. Never null (empty when /proc cannot be read).
LPSTR GetCommandLineA();

// First case-insensitive (ASCII) occurrence of `search` in `text`, or null when there is
// none or either is null or `search` is empty.
LPCSTR StrStrIA(LPCSTR text, LPCSTR search);

namespace win32 {
// Test hook: makes GetCommandLineA return `line`; null goes back to the real command line.
// Pointers returned earlier become invalid.
void SetCommandLineForTest(const char* line);
}  // namespace win32
