#include "platform/basekit/hash/StringCRC.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

inline std::uint32_t CrcStep(std::uint32_t value, unsigned char byte) {
  return kCrcTable[(value ^ byte) & 0xFFu] ^ (value >> 8);
}

inline unsigned char CrcAsciiLower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

std::uint32_t StringCRC(const char* text, std::uint32_t& value) {
  if (text == nullptr) return value;
  std::uint32_t v = value;
  for (; *text; ++text) v = CrcStep(v, static_cast<unsigned char>(*text));
  value = v;
  return v;
}

std::uint32_t StringCRC_LC(const char* text, std::uint32_t& value) {
  if (text == nullptr) return value;
  std::uint32_t v = value;
  for (; *text; ++text) v = CrcStep(v, CrcAsciiLower(static_cast<unsigned char>(*text)));
  value = v;
  return v;
}

std::uint32_t BufferCRC(const void* data, std::size_t length, std::uint32_t& value, bool finish) {
  if (data == nullptr && length != 0) return 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint32_t v = finish ? ~value : value;
  for (std::size_t i = 0; i < length; ++i) v = CrcStep(v, bytes[i]);
  if (finish) v = ~v;
  value = v;
  return v;
}
