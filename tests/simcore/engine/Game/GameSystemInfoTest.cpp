#include <gtest/gtest.h>

#include <cstring>

#include "platform/basekit/sentry/SentryApi.h"
#include "platform/basekit/sys/CpuId.h"
#include "simcore/engine/Game/GameSystemInfo.h"

namespace {

using engine::sentry::sentry_api;
using gamesysteminfo::FormatDriverVersion;

class GameSystemInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sentry_api::get_device_context()->clear();
    sentry_api::get_gpu_context()->clear();
    sentry_api::release_context(sentry_api::get_device_context());
    sentry_api::release_context(sentry_api::get_gpu_context());
    m_Cpu.m_ClockMHz = 3600.f;
    m_Cpu.m_ProcessorCount = 16;
    m_Cpu.m_CoreCount = 8;
    m_Cpu.m_MemorySizeMB = 32768;
    std::strcpy(m_Cpu.m_Brand, "Test CPU");
  }
  CCpuId m_Cpu;
};

TEST(GameSystemInfoDriverVersion, NvidiaUsesTwoDigitMinorOthersAllParts) {
  struct Case {
    const char* name;
    EManufacturer::TYPE manufacturer;
    std::uint16_t parts[4];
    const char* want;
  };
  const Case kCases[] = {{"nvidia", EManufacturer::NVIDIA, {531, 41, 0, 0}, "531.41"},
                         {"nvidia_padded", EManufacturer::NVIDIA, {531, 5, 0, 0}, "531.05"},
                         {"amd", EManufacturer::AMD, {531, 41, 0, 0}, "531.41.0.0"},
                         {"unknown", EManufacturer::UNKNOWN, {31, 0, 101, 4502}, "31.0.101.4502"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatDriverVersion(c.manufacturer, c.parts), c.want);
  }
}

TEST_F(GameSystemInfoTest, WithoutRendererOnlyProcessorAndMemoryAreSet) {
  gamesysteminfo::FillCrashContexts(m_Cpu, nullptr);
  const auto device = sentry_api::get_device_context()->get_values();
  const auto gpu = sentry_api::get_gpu_context()->get_values();
  sentry_api::release_context(sentry_api::get_device_context());
  sentry_api::release_context(sentry_api::get_gpu_context());
  EXPECT_DOUBLE_EQ(device.m_ProcessorFrequency, 3.6);  // MHz to GHz
  EXPECT_EQ(device.m_ProcessorCount, 16u);
  EXPECT_EQ(device.m_CpuDescription, "Test CPU 8 cores");
  EXPECT_EQ(device.m_Brand, "Test CPU");
  EXPECT_EQ(device.m_MemorySize, 32768ull << 20);
  EXPECT_EQ(device.m_ScreenWidth, 0u);
  EXPECT_TRUE(device.m_ScreenResolution.empty());
  EXPECT_TRUE(gpu.m_Name.empty());
  EXPECT_TRUE(gpu.m_DriverVersion.empty());
}

TEST_F(GameSystemInfoTest, WithRendererDisplayAndAdapterAreSetAndHandlesReleased) {
  gamesysteminfo::SRendererDeviceInfo renderer;
  renderer.m_OutputWidth = 2560;
  renderer.m_OutputHeight = 1440;
  renderer.m_AdapterName = "Test GPU";
  renderer.m_AdapterId = 9860;
  renderer.m_VendorId = 4318;
  renderer.m_Manufacturer = EManufacturer::NVIDIA;
  const std::uint16_t driver[4] = {531, 5, 0, 0};
  std::memcpy(renderer.m_DriverVersion, driver, sizeof(driver));
  renderer.m_MemorySize = 8ull << 30;
  renderer.m_SupportsComputeShaders = true;
  const int open = sentry_api::get_open_context_count();
  gamesysteminfo::FillCrashContexts(m_Cpu, &renderer);
  EXPECT_EQ(sentry_api::get_open_context_count(), open);

  const auto device = sentry_api::get_device_context()->get_values();
  const auto gpu = sentry_api::get_gpu_context()->get_values();
  sentry_api::release_context(sentry_api::get_device_context());
  sentry_api::release_context(sentry_api::get_gpu_context());
  EXPECT_EQ(device.m_ScreenWidth, 2560u);
  EXPECT_EQ(device.m_ScreenHeight, 1440u);
  EXPECT_EQ(device.m_ScreenResolution, "2560x1440");
  EXPECT_EQ(gpu.m_Name, "Test GPU");
  EXPECT_EQ(gpu.m_Id, "9860");
  EXPECT_EQ(gpu.m_VendorId, "4318");
  EXPECT_EQ(gpu.m_DriverVersion, "531.05");
  EXPECT_FALSE(gpu.m_SupportsRayTracing);
  EXPECT_TRUE(gpu.m_SupportsComputeShaders);
  EXPECT_EQ(gpu.m_MemorySize, 8ull << 30);
  EXPECT_EQ(gpu.m_VendorName, "NVIDIA");
}

}  // namespace
