#include "platform/basekit/sys/CpuId.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

namespace {

TEST(CpuId, CountsMatchTheSystem) {
  cpuidInitialize(nullptr, true);
  EXPECT_EQ(CpuId.m_ProcessorCount, static_cast<std::uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_GE(CpuId.m_CoreCount, 1u);
  EXPECT_LE(CpuId.m_CoreCount, CpuId.m_ProcessorCount);
  EXPECT_GT(CpuId.m_MemorySizeMB, 0u);
}

TEST(CpuId, ProductNameIsKeptUntilAnotherIsGiven) {
  cpuidInitialize("Q-Engine", true);
  EXPECT_STREQ(CpuId.m_ProductName, "Q-Engine");
  cpuidInitialize(nullptr, false);
  EXPECT_STREQ(CpuId.m_ProductName, "Q-Engine");
}

#if defined(__x86_64__) || defined(__i386__)
TEST(CpuId, FeatureFlagsMatchTheCompilersView) {
  cpuidInitialize(nullptr, true);
  EXPECT_EQ(CpuId.m_F16C, __builtin_cpu_supports("f16c") != 0);
  EXPECT_EQ(cpuid::F16C, CpuId.m_F16C);
  EXPECT_EQ(CpuId.m_AVX2, __builtin_cpu_supports("avx2") != 0);
  EXPECT_GT(std::strlen(CpuId.m_Vendor), 0u);
  // The brand text has no leading blanks.
  EXPECT_NE(CpuId.m_Brand[0], ' ');
}
#endif

}  // namespace
