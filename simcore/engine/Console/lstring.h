#pragma once
// A borrowed text with its length, for help texts handed to the console.
#include <cstdint>
#include <cstring>

namespace kvl {
struct lstring {
  const char* m_Text = nullptr;
  std::uint32_t m_Length = 0;

  lstring() = default;
  lstring(const char* text)  // NOLINT: like a literal
      : m_Text(text), m_Length(text ? static_cast<std::uint32_t>(std::strlen(text)) : 0) {}
  lstring(const char* text, std::uint32_t length) : m_Text(text), m_Length(length) {}
  bool empty() const { return m_Length == 0; }
};
}  // namespace kvl
