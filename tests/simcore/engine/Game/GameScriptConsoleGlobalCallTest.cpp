#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/GameTools/CDebugSymbolCaller.h"
#include "simcore/engine/GameTools/ITools.h"
#include "simcore/engine/Levels/CTimeManager.h"

namespace {

std::int64_t g_GlobalCallNowUs = 0;
std::int64_t GlobalCallClock() {
  return g_GlobalCallNowUs;
}

// A console with the symbol caller, the tools facade and a game timer on a test clock; the
// working directory is a fresh folder for the file operations.
class GameScriptConsoleGlobalCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Previous = std::filesystem::current_path();
    char pattern[] = "/tmp/qe_gscall_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    std::filesystem::current_path(m_Dir);
    ASSERT_EQ(GetTools(), nullptr);
    ASSERT_NE(CreateTools(), nullptr);
    GetTools()->SetDissolveDuration(0.2f);  // a process-wide value other tests may have moved
    ASSERT_EQ(g_game_timer, nullptr);
    g_GlobalCallNowUs = 0;
    g_game_timer = new CTimeManager();
    g_game_timer->SetClock(&GlobalCallClock);
    g_game_timer->SetLastUpdateNow();
    m_Console = std::make_unique<CGameScriptConsole>();
    m_Console->SetSymbolCaller(std::make_unique<CDebugSymbolCaller>());
  }
  void TearDown() override {
    m_Console.reset();
    delete g_game_timer;
    g_game_timer = nullptr;
    DestroyTools();
    std::filesystem::current_path(m_Previous);
    std::filesystem::remove_all(m_Dir);
  }
  std::vector<std::string> Run(const char* line) {
    m_Console->ClearOutput();
    m_Console->ExecuteCommand(line, false);
    return m_Console->GetOutputLines();
  }
  using Lines = std::vector<std::string>;

  std::filesystem::path m_Previous;
  std::filesystem::path m_Dir;
  std::unique_ptr<CGameScriptConsole> m_Console;
};

TEST_F(GameScriptConsoleGlobalCallTest, CallsWithArgumentsPrintTheResult) {
  struct Case {
    const char* name;
    const char* line;
    const char* want;
  };
  const Case kCases[] = {
      {"no_arguments", "GetEngineVersionString()", "0"},
      {"void_result", "SetDissolveDuration( 0.5 )", "void"},
      {"float_result", "GetDissolveDuration()", "0.5"},
      {"vectors_in_each_form", "PlanePointDistance(\"0,0,1\", \"[0 0 0.5]\", \"1 2 3\")", "2.5"},
      {"vector_result", "RotateVectorAroundAxis(\"0 0 0\", \"1 0 0\", 0, \"0 0 1\")", "1 0 0"},
      {"bool_argument", "SetWidescreenFrustum(true)", "void"},
      {"unsigned_argument", "SetMaxTimeDeltaInMiliseconds(100)", "void"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.line), Lines{c.want});
  }
  EXPECT_FLOAT_EQ(GetTools()->GetDissolveDuration(), 0.5f);
  EXPECT_EQ(g_game_timer->GetMaxTimeDeltaInMiliseconds(), 100u);
}

TEST_F(GameScriptConsoleGlobalCallTest, QuotedArgumentsKeepTheirCommas) {
  {
    std::ofstream out("a, b.txt");
    out << "payload";
  }
  EXPECT_EQ(Run("CopyFileNoOverwrite(\"a, b.txt\", \"c.txt\")"), Lines{"true"});
  EXPECT_TRUE(std::filesystem::exists("c.txt"));
  // The target exists now: the facade refuses to overwrite it.
  EXPECT_EQ(Run("CopyFileNoOverwrite(\"a, b.txt\", c.txt)"), Lines{"false"});
}

TEST_F(GameScriptConsoleGlobalCallTest, TimeOperationsReachTheGameTimer) {
  EXPECT_EQ(Run("SetSpeedUp(2)"), Lines{"void"});
  g_GlobalCallNowUs = 10000;
  g_game_timer->Update();
  EXPECT_EQ(Run("GetTimeDelta()"), Lines{"0.02"});
  EXPECT_EQ(Run("SetTimer(12.5)"), Lines{"void"});
  EXPECT_EQ(Run("GetGameTimeInResolution()"), Lines{"12500000"});
  EXPECT_EQ(Run("GetGameTime()"), Lines{"12.5"});
  EXPECT_EQ(Run("GetTimeDelta()"), Lines{"0"});
  EXPECT_EQ(Run("GetSpeedUp()"), Lines{"2"});
}

TEST_F(GameScriptConsoleGlobalCallTest, RefusedCallsPrintTheCallersText) {
  struct Case {
    const char* name;
    int mode;
    const char* line;
    const char* want;
  };
  constexpr Case kCases[] = {
      {"unknown_function", 1, "Frobnicate(1)", "error: no such class"},
      {"unknown_function_quiet", 2, "Frobnicate()", "???"},
      {"no_function_name", 1, "Frobnicate", "error: no such class"},
      {"too_many", 1, "GetDissolveDuration(1)", "Too many parameters"},
      {"too_many_quiet", 2, "GetDissolveDuration(1)", "Too many parameters"},
      {"too_few", 1, "SetDissolveDuration()", "Too few parameters"},
      {"short_vector", 1, "PlanePointDistance(\"0 0\", \"0 0 0\", \"1 2 3\")", "Invalid vector"},
      {"long_vector", 1, "PlanePointDistance(\"0 0 1 4\", \"0 0 0\", \"1 2 3\")", "Invalid vector"},
      {"word_vector", 1, "PlanePointDistance(up, \"0 0 0\", \"1 2 3\")", "Invalid vector"},
      {"nan_vector", 1, "PlanePointDistance(\"nan 0 1\", \"0 0 0\", \"1 2 3\")", "Invalid vector"},
      {"bad_float", 1, "SetDissolveDuration(fast)", "Invalid parameter"},
      {"bad_bool", 1, "SetWidescreenFrustum(maybe)", "Invalid parameter"},
      {"negative_unsigned", 1, "SetMaxTimeDeltaInMiliseconds(-1)", "Invalid parameter"},
      {"int_overflow", 1, "ForceMeshLods(99999999999, 0)", "Invalid parameter"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Console->SetMode(c.mode);
    EXPECT_EQ(Run(c.line), Lines{c.want});
  }
  // Nothing refused ran.
  EXPECT_FLOAT_EQ(GetTools()->GetDissolveDuration(), 0.2f);
  EXPECT_EQ(g_game_timer->GetMaxTimeDeltaInMiliseconds(), 67u);
}

TEST_F(GameScriptConsoleGlobalCallTest, WithoutTheFacadeNothingIsCalled) {
  DestroyTools();
  EXPECT_EQ(Run("GetEngineVersionString()"), Lines{"error: no such class"});
  ASSERT_NE(CreateTools(), nullptr);
}

TEST_F(GameScriptConsoleGlobalCallTest, FacadeOperationsAreListedAsMethods) {
  std::vector<std::string> names;
  ASSERT_TRUE(m_Console->GetSymbolCaller()->GetMethodNames("ITools", names));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Reserved0");
  EXPECT_NE(std::find(names.begin(), names.end(), "CopyFileNoOverwrite"), names.end());
}

}  // namespace
