#pragma once
// Conversions between the engine's narrow texts (UTF-8, or single-byte "ANSI" text) and its
// wide UTF-16 texts (`wchar16`). Bad input is never fatal: an invalid or truncated sequence
// becomes U+FFFD (or '?' in narrow single-byte text), and no conversion reads past the
// length it was given.
#include <cstddef>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/string.h"

// UTF-8 to UTF-16 over exactly `length` bytes; each malformed, overlong, surrogate or
// out-of-range sequence gives one U+FFFD. A null text gives the empty string.
kvl::string_base<wchar16> UTF8toWString(const char* text, std::size_t length);
// As above for a NUL-terminated text (null gives the empty string).
kvl::string_base<wchar16> UTF8toWString(const char* text);

// UTF-16 to UTF-8 over exactly `length` code units; an unpaired surrogate gives the UTF-8
// form of U+FFFD. A null text gives the empty string.
kvl::string_base<char> WStringtoUTF8(const wchar16* text, std::size_t length);
// As above for a NUL-terminated wide text (null gives the empty string).
kvl::string_base<char> WStringtoUTF8(const wchar16* text);

// Widens single-byte text (ISO-8859-1: each byte is the code point of the same number).
// A null text gives the empty string.
kvl::string_base<wchar16> strToUnicode(const char* text);
// Narrows wide text to single bytes; a character above U+00FF (surrogates included) has
// no narrow form and becomes '?'. A null text gives the empty string.
kvl::string_base<char> strToAnsi(const wchar16* text);
