#pragma once
// Text form of 64-bit GUIDs: "0x" and 16 upper-case hexadecimal digits. All bits set is the
// "no GUID" value and has a text form like any other.
#include <cstdint>

#include "platform/basekit/kvl/string.h"

namespace guid {

inline constexpr std::uint64_t kNone = ~std::uint64_t(0);

kvl::string_base<char> ToString(std::uint64_t value);
// Reads hexadecimal digits with or without "0x"; kNone for null, empty, non-hex text or more
// than 16 digits.
std::uint64_t FromString(const char* text);

}  // namespace guid
