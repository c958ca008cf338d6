#include "simcore/engine/Gui/CUUID.h"

#include <cstdio>
#include <cstring>

namespace gui {

const CUUID CUUID::EMPTY{};

CUUID::CUUID(const std::uint8_t* bytes) { std::memcpy(m_Bytes, bytes, sizeof(m_Bytes)); }

bool CUUID::IsNull() const { return *this == EMPTY; }

kvl::string_base<char> CUUID::ToString() const {
  char text[40];
  const std::uint8_t* b = m_Bytes;
  std::snprintf(text, sizeof(text),
                "{%02hhx%02hhx%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx%02hhx%02hhx%02hhx%02hhx}",
                b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return kvl::string_base<char>(text);
}

bool CUUID::FromString(const char* text) {
  std::memset(m_Bytes, 0, sizeof(m_Bytes));
  if (text == nullptr) return false;
  // Exactly the 38-character pattern: every other character a brace, a dash or a hex digit.
  static const char kShape[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
  if (std::strlen(text) != sizeof(kShape) - 1) return false;
  std::uint8_t bytes[16];
  int n = 0;
  for (std::size_t i = 0; i < sizeof(kShape) - 1; ++i) {
    if (kShape[i] != 'x') {
      if (text[i] != kShape[i]) return false;
      continue;
    }
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    if (n % 2 == 0) bytes[n / 2] = static_cast<std::uint8_t>(digit << 4);
    else bytes[n / 2] = static_cast<std::uint8_t>(bytes[n / 2] | digit);
    ++n;
  }
  std::memcpy(m_Bytes, bytes, sizeof(m_Bytes));
  return true;
}

bool operator==(const CUUID& x, const CUUID& y) { return std::memcmp(x.m_Bytes, y.m_Bytes, 16) == 0; }

bool operator<(const CUUID& x, const CUUID& y) { return std::memcmp(x.m_Bytes, y.m_Bytes, 16) < 0; }

}  // namespace gui
