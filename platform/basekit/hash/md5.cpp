#include "platform/basekit/hash/md5.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kMd5Shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32), as RFC 1321 tabulates it.
constexpr std::uint32_t kMd5Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

inline std::uint32_t Md5RotateLeft(std::uint32_t x, std::uint32_t n) {
  return (x << n) | (x >> (32 - n));
}

}  // namespace

md5::md5() : m_State{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u} {}

md5::md5(std::string_view text) : md5() { update(text); }

void md5::Transform(const std::uint8_t block[64]) {
  std::uint32_t w[16];
  for (int i = 0; i < 16; ++i) {
    w[i] = static_cast<std::uint32_t>(block[i * 4]) |
           (static_cast<std::uint32_t>(block[i * 4 + 1]) << 8) |
           (static_cast<std::uint32_t>(block[i * 4 + 2]) << 16) |
           (static_cast<std::uint32_t>(block[i * 4 + 3]) << 24);
  }
  std::uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const std::uint32_t next = d;
    d = c;
    c = b;
    b = b + Md5RotateLeft(a + f + kMd5Sine[i] + w[g], kMd5Shift[i]);
    a = next;
  }
  m_State[0] += a;
  m_State[1] += b;
  m_State[2] += c;
  m_State[3] += d;
}

void md5::update(const void* data, std::size_t length) {
  if (m_Finalized || length == 0 || data == nullptr) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t used = static_cast<std::size_t>((m_BitCount / 8) % 64);
  m_BitCount += static_cast<std::uint64_t>(length) * 8;
  std::size_t i = 0;
  if (used != 0) {
    const std::size_t take = std::min<std::size_t>(64 - used, length);
    std::memcpy(m_Buffer + used, bytes, take);
    i = take;
    if (used + take < 64) return;
    Transform(m_Buffer);
  }
  for (; i + 64 <= length; i += 64) Transform(bytes + i);
  if (i < length) std::memcpy(m_Buffer, bytes + i, length - i);
}

md5& md5::finalize() {
  if (m_Finalized) return *this;
  const std::uint64_t bits = m_BitCount;
  std::uint8_t lengthBytes[8];
  for (int k = 0; k < 8; ++k) lengthBytes[k] = static_cast<std::uint8_t>(bits >> (8 * k));
  static const std::uint8_t kPad[64] = {0x80};
  const std::size_t used = static_cast<std::size_t>((bits / 8) % 64);
  const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
  update(kPad, padLength);
  update(lengthBytes, 8);
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 4; ++j) m_Digest[k * 4 + j] = static_cast<std::uint8_t>(m_State[k] >> (8 * j));
  }
  m_Finalized = true;
  return *this;
}

std::string md5::hexdigest() const {
  if (!m_Finalized) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (int i = 0; i < 16; ++i) {
    out[i * 2] = kHex[m_Digest[i] >> 4];
    out[i * 2 + 1] = kHex[m_Digest[i] & 0xF];
  }
  return out;
}
