#pragma once
// Turns the child statements of one "Enum" or "Flags" script block into enumeration
// entries: "Value" and "Bit" give numbers, "Hash" and "HashLowerCase" give the 64-bit
// FNV-1a hash of the name. Used by the dynamic enumeration reload.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace parser {
class func_iterator;
}  // namespace parser

// One entry read from a script block; a new entry has empty texts, value 0 and kind 0.
struct SDynamicEnumEntry {
  kvl::string_base<char> name;
  kvl::string_base<char> description;
  std::uint64_t value = 0;
  // 0 for "Value" and "Bit", 1 for "Hash", 2 for "HashLowerCase".
  std::uint8_t kind = 0;
};

namespace rtti {

// 64-bit FNV-1a of the bytes; `lowerCase` folds 'A'..'Z' before mixing (other bytes as is).
std::uint64_t HashEnumName(kvl::string_view_base<char> name, bool lowerCase);
// Reads an unsigned 64-bit number: hexadecimal after "0x" (texts of three or more
// characters), else decimal. False (out untouched) for an empty text, trailing characters
// or a number past 64 bits.
bool ParseEnumNumber(kvl::string_view_base<char> text, std::uint64_t& out);

}  // namespace rtti

// The entries of the block of `stmt` (an "Enum" or "Flags" statement), in statement order.
// A statement with the wrong number of parameters or an unreadable number still adds an
// entry (value 0); it is logged with its file and line. Other statement names are skipped.
kvl::vector<SDynamicEnumEntry> ParseEnumEntries(const parser::func_iterator& stmt);
