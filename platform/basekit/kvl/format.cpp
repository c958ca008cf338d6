#include "platform/basekit/kvl/format.h"

#include <fmt/format.h>

#include "platform/basekit/logger/Logger.h"

namespace kvl {
namespace {

// Formats into a stack buffer first; most messages fit, so only long ones touch the heap.
void FormatAppend(string_base<char>& out, fmt::string_view format, fmt::format_args args) {
  fmt::memory_buffer buffer;
  try {
    fmt::vformat_to(fmt::appender(buffer), format, args);
  } catch (const fmt::format_error& e) {
    SC_LOG_ERROR("vformat: bad format \"{}\": {}; text left unformatted",
                 std::string_view(format.data(), format.size()), e.what());
    buffer.clear();
    buffer.append(format.data(), format.data() + format.size());
  }
  out.append(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
}

}  // namespace

string_base<char> vformat(fmt::string_view format, fmt::format_args args) {
  string_base<char> out;
  FormatAppend(out, format, args);
  return out;
}

void vformat_to(string_base<char>& out, fmt::string_view format, fmt::format_args args) {
  FormatAppend(out, format, args);
}

}  // namespace kvl
