#pragma once
// "{}" message formatting into engine strings, over fmt.
//   kvl::string_base<char> s = kvl::vformat("{} of {}", fmt::make_format_args(i, n));
#include <fmt/format.h>

#include "platform/basekit/kvl/string.h"

namespace kvl {

// A new string holding the formatted text. A malformed format or a missing argument is our
// own bug: it is logged as an error and gives the format text unformatted.
string_base<char> vformat(fmt::string_view format, fmt::format_args args);

// Appends the formatted text to out (callers append several lines to one result this way);
// on a malformed format, as vformat, the format text is appended unformatted.
void vformat_to(string_base<char>& out, fmt::string_view format, fmt::format_args args);

}  // namespace kvl

// Engine strings as "{}" arguments (their text).
template <>
struct fmt::formatter<kvl::string_base<char>> : fmt::formatter<fmt::string_view> {
  template <class FormatContext>
  auto format(const kvl::string_base<char>& s, FormatContext& ctx) const {
    return fmt::formatter<fmt::string_view>::format(fmt::string_view(s.c_str(), s.length()), ctx);
  }
};
template <>
struct fmt::formatter<kvl::string_const<char>> : fmt::formatter<fmt::string_view> {
  template <class FormatContext>
  auto format(const kvl::string_const<char>& s, FormatContext& ctx) const {
    return fmt::formatter<fmt::string_view>::format(fmt::string_view(s.c_str(), s.length()), ctx);
  }
};
