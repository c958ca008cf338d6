#pragma once
// The Windows C runtime's string helpers that engine code calls, with their Windows results.
// Case folding is ASCII only (the "C" locale), as the engine's data expects; bytes above 0x7F
// compare as unsigned values unchanged.
#include <cstddef>

namespace crt {

// Compares two zero-ended texts ignoring ASCII case: negative, 0 or positive like strcmp,
// as the difference of the first differing lower-cased bytes. Null texts are our bug.
int _stricmp(const char* a, const char* b);
// As _stricmp over at most `count` characters (stops early at a terminator).
int _strnicmp(const char* a, const char* b, std::size_t count);
// Lower-cases `text` in place. `size` counts the buffer's characters, terminator included.
// Returns 0, or EINVAL for a null text, a zero size or no terminator within `size` (then
// text[0] is set to 0 when the text is not null).
int _strlwr_s(char* text, std::size_t size);

}  // namespace crt
