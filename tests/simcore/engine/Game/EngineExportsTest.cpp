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

#include <filesystem>
#include <thread>

#include "platform/basekit/sys/CpuId.h"
#include "platform/win32/Com.h"
#include "platform/win32/DllEntry.h"
#include "platform/win32/Module.h"

namespace {

TEST(EngineExports, LoadEntryRanWithTheEngineModule) {
  // The library's load entry ran when this binary loaded the engine.
  ASSERT_NE(g_hEngineModule, nullptr);
  EXPECT_EQ(std::filesystem::path(win32::ModulePath(g_hEngineModule)).filename(),
            "libsimcore.so");
  using VersionFn = std::uint32_t (*)();
  auto fn = reinterpret_cast<VersionFn>(GetProcAddress(g_hEngineModule, "GetEngineDllVersion"));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(), 0x60002u);
  // The engine's own handle is not a counted load.
  EXPECT_FALSE(FreeLibrary(g_hEngineModule));
}

TEST(EngineExports, UnloadClearsRunningAndEndsComForTheThread) {
  HINSTANCE module = g_hEngineModule;
  // On a fresh thread, whose COM count is known to start at zero.
  std::thread([module] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_TRUE(DllMain(module, DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(g_EngineRunning, 0);
    // COM was ended once: the thread has no start left.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  }).join();

  EXPECT_TRUE(DllMain(module, DLL_PROCESS_ATTACH, nullptr));
  EXPECT_EQ(g_EngineRunning, 1);
  EXPECT_EQ(g_hEngineModule, module);
}

TEST(EngineExports, ThreadReasonsOnlyStoreTheHandle) {
  HINSTANCE module = g_hEngineModule;
  g_EngineRunning = 1;
  constexpr DWORD kThreadAttach = 2, kThreadDetach = 3;
  EXPECT_TRUE(DllMain(module, kThreadAttach, nullptr));
  EXPECT_TRUE(DllMain(module, kThreadDetach, nullptr));
  EXPECT_EQ(g_EngineRunning, 1);
  EXPECT_EQ(g_hEngineModule, module);
}

TEST(EngineExports, MainDetectsTheProcessorUnderTheProductName) {
  ASSERT_TRUE(Main());
  EXPECT_STREQ(CpuId.m_ProductName, "Q-Engine");
  EXPECT_GE(CpuId.m_CoreCount, 1u);
}

}  // namespace
