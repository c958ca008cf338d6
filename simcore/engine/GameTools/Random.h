#pragma once
// The tools' 48-bit linear congruential generator (the drand48 family's constants), so that
// sequences are the same on every platform. Least form: seeding and the 31-bit draw.
#include <cstdint>

class Random {
 public:
  explicit Random(std::uint32_t seed = 0) { Seed(seed); }
  // Restarts the sequence from `seed` (its 32 bits become the state's high bits).
  void Seed(std::uint32_t seed) { m_State = ((static_cast<std::uint64_t>(seed) << 16) | 0x330Eu) & kMask; }
  // The next value in [0, 2^31).
  int NextInt31() {
    m_State = (m_State * 0x5DEECE66Dull + 0xBu) & kMask;
    return static_cast<int>(m_State >> 17);
  }

 private:
  static constexpr std::uint64_t kMask = (1ull << 48) - 1;
  std::uint64_t m_State = 0;
};
