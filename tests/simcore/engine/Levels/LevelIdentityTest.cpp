#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/ILevel.h"

namespace {

// Plain 64-bit FNV-1a, written out independently of the level's own.
std::uint64_t LiFnv(std::initializer_list<std::uint8_t> bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001B3ull;
  }
  return h;
}

TEST(LevelIdentity, RootGuidHashesCbsTypeAndIdMostSignificantFirst) {
  struct Case {
    const char* name;
    EEntityRootType::TYPE type;
    std::uint32_t id;
    std::uint64_t want;
  };
  const Case kCases[] = {
      {"level_root_id_0", EEntityRootType::LEVEL_ROOT, 0, LiFnv({0x63, 0x62, 0x73, 0, 0, 0, 0, 0})},
      {"dynamic_root", EEntityRootType::DYNAMIC_ROOT, 0x01020304u,
       LiFnv({0x63, 0x62, 0x73, 4, 0x01, 0x02, 0x03, 0x04})},
      {"sandbox_high_id", EEntityRootType::EDITOR_SANDBOX_ROOT, 0xFF000080u,
       LiFnv({0x63, 0x62, 0x73, 1, 0xFF, 0x00, 0x00, 0x80})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ILevel::CalcRootEntityGuid(c.type, static_cast<cbs::pcid_t>(c.id)), c.want);
  }

  CLevel level;
  EXPECT_EQ(level.CalcRootEntityGuid(EEntityRootType::LEVEL_ROOT), kCases[0].want) << "id 0 until determined";
  level.SetLevelPcid(cbs::pcid_t{0x01020304});
  EXPECT_EQ(level.CalcRootEntityGuid(EEntityRootType::DYNAMIC_ROOT), kCases[1].want);
}

TEST(LevelIdentity, DynamicEntityNumbersStartAtOneAndArePerLevel) {
  CLevel first, second;
  EXPECT_EQ(first.NextDynamicEntityNumber(), 1u);
  EXPECT_EQ(first.NextDynamicEntityNumber(), 2u);
  EXPECT_EQ(second.NextDynamicEntityNumber(), 1u);
  EXPECT_EQ(first.NextDynamicEntityNumber(), 3u);
}

}  // namespace
