#include <gtest/gtest.h>

#include <set>

#include "simcore/engine/GameTools/Random.h"
#include "simcore/engine/Rtti/CUidGenerationManager.h"

namespace {

TEST(UidGeneration, GeneratorMatchesTheDrand48Family) {
  // Reference values of the 48-bit generator (a = 0x5DEECE66D, c = 11) seeded with 0.
  Random r(0);
  const int want[] = {366850414, 1610402240, 206956554};
  for (int w : want) EXPECT_EQ(r.NextInt31(), w);
}

TEST(UidGeneration, IdsCarryTheSecondAndA31BitValue) {
  CUidGenerationManager& m = CUidGenerationManager::GetInstance();
  std::set<long long> seen;
  for (int i = 0; i < 64; ++i) {
    const int before = m.GetTimeSinceEpoch();
    const long long uid = m.CreateUid();
    const int after = m.GetTimeSinceEpoch();
    const int second = static_cast<int>(static_cast<unsigned long long>(uid) >> 32);
    EXPECT_GE(second, before);
    EXPECT_LE(second, after);
    EXPECT_EQ(uid & 0x80000000ll, 0);
    seen.insert(uid);
  }
  EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
