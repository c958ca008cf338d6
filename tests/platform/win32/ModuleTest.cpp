#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win32/Handle.h"
#include "platform/win32/Module.h"

namespace {

namespace fs = std::filesystem;

// The build puts every library beside the executables; host/game builds libgame.so.
struct NameCase {
  const char* name;
  const char* file;
};
constexpr NameCase kNames[] = {
    {"game.dll", "libgame.so"},
    {"game", "libgame.so"},
    {"GAME.DLL", "libgame.so"},
    {".\\game.dll", "libgame.so"},
};

TEST(Module, WindowsNamesFindTheLibraryBesideTheExecutable) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    HMODULE m = LoadLibraryA(c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(fs::path(win32::ModulePath(m)).filename(), c.file);
    EXPECT_TRUE(FreeLibrary(m));
  }
}

TEST(Module, MissingNameGivesNull) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("no_such_module_anywhere.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(Module, LoadsAreCountedPerModule) {
  HMODULE first = LoadLibraryA("game.dll");
  HMODULE second = LoadLibraryA("game");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  // Still loaded once: the handle stays good.
  EXPECT_NE(win32::ModulePath(first)[0], '\0');
  EXPECT_TRUE(FreeLibrary(second));
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Module, ProcAddressFindsExportsAndRefusesUnknownNames) {
  HMODULE m = LoadLibraryA("simcore.dll");
  ASSERT_NE(m, nullptr);
  using VersionFn = std::uint32_t (*)();
  auto fn = reinterpret_cast<VersionFn>(GetProcAddress(m, "GetEngineDllVersion"));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(), 0x60002u);

  SetLastError(0);
  EXPECT_EQ(GetProcAddress(m, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetProcAddress(m, reinterpret_cast<LPCSTR>(7)), nullptr);  // ordinal_7
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_EQ(GetProcAddress(m, "GetEngineDllVersion"), nullptr);  // freed handle
}

TEST(Module, WideNamesLoadTheSameModule) {
  HMODULE narrow = LoadLibraryA("game.dll");
  HMODULE wide = LoadLibraryExW(u"game.dll", nullptr, 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(narrow, wide);
  FreeLibrary(wide);
  FreeLibrary(narrow);
}

TEST(Module, EngineModulePathIsSearched) {
  HMODULE game = LoadLibraryA("game.dll");
  ASSERT_NE(game, nullptr);
  const fs::path bin = fs::path(win32::ModulePath(game)).parent_path();
  FreeLibrary(game);
  const fs::path dir = fs::temp_directory_path() / ("qe_module_path_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(bin / "libgame.so", dir / "libpathprobe.so", fs::copy_options::overwrite_existing);

  EXPECT_EQ(LoadLibraryA("pathprobe.dll"), nullptr);
  setenv("ENGINE_MODULE_PATH", ("/nonexistent:" + dir.string()).c_str(), 1);
  HMODULE m = LoadLibraryA("pathprobe.dll");
  unsetenv("ENGINE_MODULE_PATH");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(fs::path(win32::ModulePath(m)), dir / "libpathprobe.so");
  FreeLibrary(m);
  fs::remove_all(dir);
}

TEST(Module, HandlesOfModulesAlreadyInTheProcess) {
  HMODULE exe = GetModuleHandleA(nullptr);
  ASSERT_NE(exe, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), exe);
  char path[4096];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  ASSERT_GT(n, 0u);
  EXPECT_EQ(fs::path(path).filename(), "platform_win32_tests");
  EXPECT_EQ(GetModuleFileNameA(exe, path, sizeof(path)), n);

  // Linked at start: found, never counted.
  HMODULE kit = GetModuleHandleA("basekit.dll");
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(GetModuleHandleA("BASEKIT"), kit);
  EXPECT_EQ(fs::path(win32::ModulePath(kit)).filename(), "libbasekit.so");
  EXPECT_FALSE(FreeLibrary(kit));

  // Never loads: an absent or not yet loaded module gives null.
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleA("no_such_module_anywhere.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

  // A counted load is what the handle names while it lasts.
  HMODULE game = LoadLibraryA("game.dll");
  EXPECT_EQ(GetModuleHandleA("game.dll"), game);
  FreeLibrary(game);
}

TEST(Module, FileNameIsCutToTheBuffer) {
  char full[4096];
  const DWORD n = GetModuleFileNameA(nullptr, full, sizeof(full));
  ASSERT_GT(n, 4u);
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof(small)), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(small), std::string(full, 4));
  int bogus = 0;
  EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(&bogus), full, sizeof(full)), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
