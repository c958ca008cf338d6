#include "platform/basekit/hash/Guid.h"

#include <cstdio>

namespace guid {

kvl::string_base<char> ToString(std::uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof(buffer), "0x%016llX", static_cast<unsigned long long>(value));
  return kvl::string_base<char>(buffer);
}

std::uint64_t FromString(const char* text) {
  if (text == nullptr) return kNone;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
  if (*text == '\0') return kNone;
  std::uint64_t value = 0;
  int digits = 0;
  for (; *text != '\0'; ++text) {
    const char c = *text;
    unsigned d;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return kNone;
    if (++digits > 16) return kNone;
    value = (value << 4) | d;
  }
  return value;
}

}  // namespace guid
