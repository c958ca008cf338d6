#pragma once
// The byte form of reflected values: exactly their storage bytes, little-endian, no header.
// Replicated fields and field default values use it.
#include <cstring>
#include <type_traits>

namespace rtti {

template <class T>
inline constexpr int ValueBufferSize = static_cast<int>(sizeof(T));

// Writes the value's bytes; returns 0 (writing nothing) when `capacity` is too small.
template <class T>
int ValueToBuffer(const T& value, char* buffer, int capacity) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (capacity < ValueBufferSize<T>) return 0;
  if constexpr (std::is_same_v<T, bool>) {
    buffer[0] = value ? 1 : 0;
  } else {
    std::memcpy(buffer, &value, sizeof(T));
  }
  return ValueBufferSize<T>;
}

// Reads one value; the caller supplies at least ValueBufferSize<T> bytes. Returns the
// bytes consumed. A bool byte other than 0 reads as true.
template <class T>
int ValueFromBuffer(const char* buffer, T& out) {
  static_assert(std::is_trivially_copyable_v<T>);
  if constexpr (std::is_same_v<T, bool>) {
    out = buffer[0] != 0;
  } else {
    std::memcpy(&out, buffer, sizeof(T));
  }
  return ValueBufferSize<T>;
}

// As ValueFromBuffer for data from outside: returns 0 (leaving `out`) when fewer than
// ValueBufferSize<T> bytes remain.
template <class T>
int ValueFromBufferChecked(const char* buffer, int remaining, T& out) {
  if (buffer == nullptr || remaining < ValueBufferSize<T>) return 0;
  return ValueFromBuffer(buffer, out);
}

}  // namespace rtti
