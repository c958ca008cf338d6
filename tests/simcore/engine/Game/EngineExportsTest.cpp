#include "simcore/engine/Game/EngineExports.h"

#include <gtest/gtest.h>

#include "platform/basekit/compat/Rand.h"

TEST(EngineExports, VersionIsStableAcrossMain) {
  EXPECT_EQ(GetEngineDllVersion(), 393218u);
  EXPECT_TRUE(Main());
  EXPECT_EQ(GetEngineDllVersion(), 393218u);
}

TEST(EngineExports, MainSetsRunningAndSeedsRandWithZero) {
  g_EngineRunning = 0;
  crt::srand(12345);
  ASSERT_TRUE(Main());
  EXPECT_EQ(g_EngineRunning, 1);
  // The first values of the Windows runtime's generator after srand(0).
  EXPECT_EQ(crt::rand(), 38);
  EXPECT_EQ(crt::rand(), 7719);
}
