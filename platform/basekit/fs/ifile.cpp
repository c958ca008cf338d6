#include "platform/basekit/fs/ifile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"

namespace fs {

namespace {
constexpr std::uint16_t kLongLengthMark = 0xFFFF;
}

bool ifile::put_uint(std::uint32_t value) {
  unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  return write(bytes, 4) == 4;
}

std::uint32_t ifile::get_uint() {
  unsigned char bytes[4];
  if (read(bytes, 4) != 4) {
    m_ReadFailed = true;
    return 0;
  }
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

int ifile::printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof(small), format, args);
  va_end(args);
  if (n < 0) {
    va_end(copy);
    return -1;
  }
  std::size_t written;
  if (static_cast<std::size_t>(n) < sizeof(small)) {
    written = write(small, static_cast<std::size_t>(n));
  } else {
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    written = write(big.data(), static_cast<std::size_t>(n));
  }
  va_end(copy);
  return written == static_cast<std::size_t>(n) ? n : -1;
}

void ifile::write_length(std::size_t length) {
  unsigned char bytes[2];
  std::uint16_t shortLength = length >= kLongLengthMark ? kLongLengthMark : static_cast<std::uint16_t>(length);
  bytes[0] = static_cast<unsigned char>(shortLength);
  bytes[1] = static_cast<unsigned char>(shortLength >> 8);
  write(bytes, 2);
  if (shortLength == kLongLengthMark) put_uint(static_cast<std::uint32_t>(length));
}

bool ifile::read_length(std::size_t unitSize, std::size_t& count) {
  unsigned char bytes[2];
  count = 0;
  if (read(bytes, 2) != 2) {
    m_ReadFailed = true;
    return false;
  }
  std::size_t n = static_cast<std::size_t>(bytes[0]) | (static_cast<std::size_t>(bytes[1]) << 8);
  if (n == kLongLengthMark) {
    std::uint32_t longLength = get_uint();
    if (m_ReadFailed) return false;
    n = longLength;
  }
  // A hostile length must not make us allocate more than the file can hold.
  std::int64_t remaining = length() - tell();
  if (remaining < 0 || static_cast<std::uint64_t>(n) * unitSize > static_cast<std::uint64_t>(remaining)) {
    SC_LOG_ERROR("fs::ifile: string of {} units at offset {} runs past the end ({} bytes left); read as empty", n,
                 tell(), remaining);
    m_ReadFailed = true;
    return false;
  }
  count = n;
  return true;
}

ifile& ifile::operator<<(bool value) {
  unsigned char b = value ? 1 : 0;
  write(&b, 1);
  return *this;
}

ifile& ifile::operator>>(bool& value) {
  unsigned char b = 0;
  if (read(&b, 1) != 1) m_ReadFailed = true;
  value = b != 0;
  return *this;
}

ifile& ifile::operator<<(const std::string& text) {
  write_length(text.size());
  write(text.data(), text.size());
  return *this;
}

ifile& ifile::operator<<(const char* text) {
  std::size_t n = text ? std::strlen(text) : 0;
  write_length(n);
  write(text, n);
  return *this;
}

ifile& ifile::operator>>(std::string& text) {
  text.clear();
  std::size_t n;
  if (!read_length(1, n)) return *this;
  text.resize(n);
  if (read(text.data(), n) != n) {
    m_ReadFailed = true;
    text.clear();
  }
  return *this;
}

ifile& ifile::operator<<(const std::u16string& text) {
  write_length(text.size());
  for (char16_t c : text) {
    unsigned char bytes[2] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8)};
    write(bytes, 2);
  }
  return *this;
}

ifile& ifile::operator>>(std::u16string& text) {
  text.clear();
  std::size_t n;
  if (!read_length(2, n)) return *this;
  std::string raw(n * 2, '\0');
  if (read(raw.data(), raw.size()) != raw.size()) {
    m_ReadFailed = true;
    return *this;
  }
  text.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                    (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
  return *this;
}

ifile& ifile::operator<<(const std::vector<std::string>& texts) {
  put_uint(static_cast<std::uint32_t>(texts.size()));
  for (const std::string& t : texts) *this << t;
  return *this;
}

ifile& ifile::operator>>(std::vector<std::string>& texts) {
  texts.clear();
  std::uint32_t count = get_uint();
  if (m_ReadFailed) return *this;
  // Each string takes at least its 2-byte length: a larger count cannot be real.
  std::int64_t remaining = length() - tell();
  if (static_cast<std::int64_t>(count) * 2 > remaining) {
    SC_LOG_ERROR("fs::ifile: string list of {} entries at offset {} runs past the end; read as empty", count,
                 tell());
    m_ReadFailed = true;
    return *this;
  }
  texts.resize(count);
  for (std::string& t : texts) {
    *this >> t;
    if (m_ReadFailed) {
      texts.clear();
      break;
    }
  }
  return *this;
}

void ifile::read_cstring(char* buffer, std::size_t capacity) {
  if (capacity == 0) return;
  buffer[0] = 0;
  std::string text;
  *this >> text;
  std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

}  // namespace fs

// --- Section: engine strings (same byte forms as the std::string overloads)

namespace fs {

ifile& ifile::operator<<(const kvl::string_base<char>& text) {
  write_length(text.length());
  write(text.text(), text.length());
  return *this;
}

ifile& ifile::operator>>(kvl::string_base<char>& text) {
  std::string read;
  *this >> read;
  text = kvl::string_view_base<char>(read.data(), static_cast<std::uint32_t>(read.size()));
  return *this;
}

ifile& ifile::operator<<(const kvl::string_base<char16_t>& text) {
  return *this << std::u16string(text.text(), text.length());
}

ifile& ifile::operator>>(kvl::string_base<char16_t>& text) {
  std::u16string read;
  *this >> read;
  text = kvl::string_view_base<char16_t>(read.data(), static_cast<std::uint32_t>(read.size()));
  return *this;
}

}  // namespace fs
