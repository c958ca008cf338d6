#include "platform/basekit/compat/Crt.h"

#include <cerrno>

namespace crt {

namespace {
inline int CrtLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
}  // namespace

int _stricmp(const char* a, const char* b) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  for (;; ++x, ++y) {
    const int cx = CrtLower(*x);
    const int cy = CrtLower(*y);
    if (cx != cy || cx == 0) return cx - cy;
  }
}

int _strnicmp(const char* a, const char* b, std::size_t count) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < count; ++i) {
    const int cx = CrtLower(x[i]);
    const int cy = CrtLower(y[i]);
    if (cx != cy || cx == 0) return cx - cy;
  }
  return 0;
}

int _strlwr_s(char* text, std::size_t size) {
  if (text == nullptr) return EINVAL;
  std::size_t length = 0;
  while (length < size && text[length] != '\0') ++length;
  if (length == size) {
    if (size != 0) text[0] = '\0';
    return EINVAL;
  }
  for (std::size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char>(CrtLower(static_cast<unsigned char>(text[i])));
  }
  return 0;
}

}  // namespace crt
