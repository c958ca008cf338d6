#pragma once
// Engine strings print as their text in test failure messages.
#include <ostream>
#include <string>

#include "platform/basekit/kvl/string.h"

namespace kvl {
template <class T>
void PrintTo(const string_base<T>& s, std::ostream* os) {
  if constexpr (sizeof(T) == 1) {
    *os << '"' << std::string(s.c_str(), s.length()) << '"';
  } else {
    *os << "u\"";
    for (std::uint32_t i = 0; i < s.length(); ++i) {
      const auto c = static_cast<unsigned>(s[i]);
      if (c < 0x80) *os << static_cast<char>(c);
      else *os << "\\u" << std::hex << c << std::dec;
    }
    *os << '"';
  }
}
}  // namespace kvl
