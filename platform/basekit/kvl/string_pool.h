#pragma once
// The string pool behind kvl::pstring and allocator type 5. Basekit-internal: strings reach it
// through string_internals and pstring only.
#include <cstddef>
#include <cstdint>

namespace kvl::string_pool {

// A character buffer of `capacity` characters plus the terminator, preceded by the
// {length, capacity} header; returns the first character (length 0, text ""). Owned by the
// caller until release.
void* allocate(std::uint32_t capacity, std::size_t charSize);
// Frees a buffer from allocate, given its first character.
void release(void* text);

// The interned copy of the text: equal texts give the same pointer, which stays valid for the
// life of the process. Its header capacity equals its length. Thread-safe.
const char* intern(const char* text, std::uint32_t length);

struct Stats {
  std::uint32_t internedTexts;
  std::uint64_t internedBytes;
  std::uint32_t ownedBuffers;
};
Stats stats();

}  // namespace kvl::string_pool
