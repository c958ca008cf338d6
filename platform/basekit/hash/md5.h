#pragma once
// RFC 1321 MD5 digest of a text or byte stream. Hex digests are lower case everywhere, so
// digests built in different places compare as texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class md5 {
 public:
  md5();
  // Digests `text` (not yet finalized: call finalize() before reading the digest).
  explicit md5(std::string_view text);

  // Adds bytes; ignored after finalize() (the digest is fixed by then).
  void update(const void* data, std::size_t length);
  void update(std::string_view text) { update(text.data(), text.size()); }
  // Pads and fixes the digest; a second call does nothing. Returns *this for chaining.
  md5& finalize();

  // 32 lower-case hexadecimal digits; empty before finalize().
  std::string hexdigest() const;
  // The 16 digest bytes; all zero before finalize().
  const std::array<std::uint8_t, 16>& digest() const { return m_Digest; }

 private:
  void Transform(const std::uint8_t block[64]);

  std::uint32_t m_State[4];
  std::uint64_t m_BitCount = 0;
  std::uint8_t m_Buffer[64] = {};
  std::array<std::uint8_t, 16> m_Digest = {};
  bool m_Finalized = false;
};
