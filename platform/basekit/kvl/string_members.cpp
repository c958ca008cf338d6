// The heavier string members that live in basekit rather than inline in callers.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/basekit/kvl/string.h"

namespace kvl {
namespace {

template <class T>
T StrUpperChar(T c) {
  const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(c));
  if (u >= 'a' && u <= 'z') return static_cast<T>(u - 32);
  if constexpr (sizeof(T) == 2) {
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<T>(u - 32);
    if (u == 0xFF) return static_cast<T>(0x178);
    // Latin Extended-A pairs: upper case even below 0x138 and from 0x14A, odd in between.
    if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177)) return static_cast<T>(u & ~1u);
    if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E))
      return static_cast<T>((u & 1u) ? u : u - 1);
    if (u >= 0x3B1 && u <= 0x3C9 && u != 0x3C2) return static_cast<T>(u - 32);
    if (u >= 0x430 && u <= 0x44F) return static_cast<T>(u - 32);
    if (u >= 0x450 && u <= 0x45F) return static_cast<T>(u - 80);
  }
  return c;
}

}  // namespace

template <class T>
T* string_base<T>::c_str_write() {
  return this->writable_text();
}

template <class T>
void string_base<T>::erase(std::uint32_t position, std::uint32_t count) {
  const std::uint32_t len = this->length();
  if (position >= len || count == 0) return;
  if (count > len - position) count = len - position;
  T* p = this->writable_text();
  std::memmove(p + position, p + position + count, (len - position - count) * sizeof(T));
  this->set_length_in_place(len - count);
}

template <class T>
void string_base<T>::insert(std::uint32_t position, const T* chars, std::uint32_t count) {
  if (count == 0) return;
  const std::uint32_t len = this->length();
  if (position > len) position = len;
  const T* own = this->text();
  if (chars >= own && chars < own + len) {
    // Inserting a piece of this string: take a copy first, the move below shifts it.
    string_base<T> piece(chars, count);
    insert(position, piece.text(), count);
    return;
  }
  if (!this->owns_writable() || this->capacity() < len + count) this->set_capacity(len + count);
  T* p = this->writable_text();
  std::memmove(p + position + count, p + position, (len - position) * sizeof(T));
  std::memcpy(p + position, chars, count * sizeof(T));
  this->set_length_in_place(len + count);
}

template <class T>
void string_base<T>::resize(std::uint32_t count, T fill) {
  const std::uint32_t len = this->length();
  if (count == len) return;
  if (count > len && (!this->owns_writable() || this->capacity() < count)) this->set_capacity(count);
  T* p = this->writable_text();
  for (std::uint32_t i = len; i < count; ++i) p[i] = fill;
  this->set_length_in_place(count);
}

template <class T>
void string_base<T>::chop(std::uint32_t count) {
  const std::uint32_t len = this->length();
  if (count == 0 || len == 0) return;
  const std::uint32_t keep = count >= len ? 0 : len - count;
  this->writable_text();
  this->set_length_in_place(keep);
}

template <class T>
void string_base<T>::cut(std::uint32_t count) {
  if (count >= this->length()) return;
  this->writable_text();
  this->set_length_in_place(count);
}

template <class T>
void string_base<T>::replace_all(const T* text, std::uint32_t textLength, const T* replacement,
                                 std::uint32_t replacementLength) {
  if (textLength == 0) return;
  std::uint32_t at = this->find(string_view_base<T>(text, textLength), 0);
  if (at == kStringNpos) return;
  // Built aside: the texts may point into this string.
  string_base<T> result;
  const T* src = this->text();
  std::uint32_t from = 0;
  while (at != kStringNpos) {
    result.append(src + from, at - from);
    result.append(replacement, replacementLength);
    from = at + textLength;
    at = this->find(string_view_base<T>(text, textLength), from);
  }
  result.append(src + from, this->length() - from);
  this->copy(result.view());
}

template <class T>
void string_base<T>::replace_all(T from, T to) {
  const std::uint32_t len = this->length();
  const T* t = this->text();
  std::uint32_t i = 0;
  while (i < len && t[i] != from) ++i;
  if (i == len) return;
  T* p = this->writable_text();
  for (; i < len; ++i)
    if (p[i] == from) p[i] = to;
}

template <class T>
void string_base<T>::uppercase_unicode() {
  const std::uint32_t len = this->length();
  if (len == 0) return;
  T* p = this->writable_text();
  for (std::uint32_t i = 0; i < len; ++i) p[i] = StrUpperChar(p[i]);
}

template <class T>
std::uint32_t string_const<T>::hash(std::uint32_t seed) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(this->text());
  const std::size_t n = std::size_t{this->length()} * sizeof(T);
  std::uint32_t h = seed;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

template <class T>
std::uint64_t string_const<T>::hash_ull(std::uint64_t seed) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(this->text());
  const std::size_t n = std::size_t{this->length()} * sizeof(T);
  std::uint64_t h = seed;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

template <class T>
bool string_const<T>::is_whitespace() const {
  const T* t = this->text();
  const std::uint32_t n = this->length();
  for (std::uint32_t i = 0; i < n; ++i) {
    const T c = t[i];
    if (!(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f')) return false;
  }
  return true;
}

long long string_to_int64(const string_word<char>& s) {
  long long v = 0;
  if (std::sscanf(s.text(), "%lld", &v) != 1) v = 0;
  return v;
}

std::uint32_t string_to_uint32(const string_word<char>& s) {
  unsigned int v = 0;
  if (std::sscanf(s.text(), "%u", &v) != 1) v = 0;
  return v;
}

long long stoll(const string_word<char>& s, std::uint32_t* position, int base) {
  const char* t = s.text();
  char* end = nullptr;
  const int savedErrno = errno;
  const long long v = std::strtoll(t, &end, base);
  errno = savedErrno;
  if (position) *position = static_cast<std::uint32_t>(end - t);
  return v;
}

template class string_base<char>;
template class string_base<wchar16>;
template class string_const<char>;
template class string_const<wchar16>;

}  // namespace kvl
