#include "platform/basekit/hash/StringCRC.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct CrcCase {
  const char* name;
  const char* text;
  std::uint32_t want;
};

// Standard CRC-32 check values (zlib crc32 of the same bytes).
constexpr CrcCase kCrcCases[] = {
    {"empty", "", 0x00000000u},
    {"one_byte", "a", 0xE8B7BE43u},
    {"check_string", "123456789", 0xCBF43926u},
    {"fox", "The quick brown fox jumps over the lazy dog", 0x414FA339u},
    {"event_name", "event:mine_nuclear_explosion", 0x19FFFF9Bu},
};

TEST(BufferCRC, KnownValuesFromZero) {
  for (const CrcCase& c : kCrcCases) {
    SCOPED_TRACE(c.name);
    std::uint32_t value = 0;
    EXPECT_EQ(BufferCRC(c.text, std::strlen(c.text), value, true), c.want);
    EXPECT_EQ(value, c.want);
  }
}

TEST(BufferCRC, ChainsAcrossCalls) {
  std::uint32_t value = 0;
  BufferCRC("12345", 5, value, true);
  BufferCRC("6789", 4, value, true);
  EXPECT_EQ(value, 0xCBF43926u);
}

TEST(BufferCRC, NullDataWithLengthFailsAndKeepsValue) {
  std::uint32_t value = 1234;
  EXPECT_EQ(BufferCRC(nullptr, 4, value, true), 0u);
  EXPECT_EQ(value, 1234u);
  EXPECT_EQ(BufferCRC(nullptr, 0, value, false), 1234u);
}

TEST(StringCRC, PresetAndComplementMatchesBufferCRC) {
  for (const CrcCase& c : kCrcCases) {
    SCOPED_TRACE(c.name);
    std::uint32_t running = 0xFFFFFFFFu;
    StringCRC(c.text, running);
    EXPECT_EQ(~running, c.want);
  }
}

TEST(StringCRC, SeedThenNameEqualsWholeText) {
  // A prefix seed followed by a name folds to the same value as the joined text.
  std::uint32_t seed = 0xFFFFFFFFu;
  StringCRC("event:", seed);
  std::uint32_t id = seed;
  StringCRC_LC("Mine_Nuclear_Explosion", id);
  std::uint32_t whole = 0;
  BufferCRC("event:mine_nuclear_explosion", 28, whole, true);
  EXPECT_EQ(~id, whole);
}

TEST(StringCRC, LowerCaseVariantIgnoresAsciiCaseOnly) {
  std::uint32_t a = 0xFFFFFFFFu, b = 0xFFFFFFFFu, c = 0xFFFFFFFFu;
  StringCRC_LC("Footstep_GRASS", a);
  StringCRC_LC("footstep_grass", b);
  StringCRC("Footstep_GRASS", c);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Bytes above 0x7F are not case-folded.
  std::uint32_t hi1 = 0, hi2 = 0;
  StringCRC_LC("\xC4", hi1);
  StringCRC("\xC4", hi2);
  EXPECT_EQ(hi1, hi2);
}

TEST(StringCRC, NullTextLeavesValue) {
  std::uint32_t value = 77;
  EXPECT_EQ(StringCRC(nullptr, value), 77u);
  EXPECT_EQ(StringCRC_LC(nullptr, value), 77u);
}

TEST(StringCRC, DifferentPrefixesGiveDifferentSeeds) {
  std::uint32_t sw = 0xFFFFFFFFu, swv = 0xFFFFFFFFu;
  StringCRC("switch:", sw);
  StringCRC("switchvalue:", swv);
  EXPECT_NE(sw, swv);
}

}  // namespace
