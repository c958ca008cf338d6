#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/basekit/fs/file.h"
#include "rendercore/Font/CTTFMapInfo.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePanel.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "tests/support/ExpectLog.h"

namespace {

using Lines = std::vector<std::string>;

// A fresh folder as working directory, for the history and macro files.
class EngineConsoleFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Previous = std::filesystem::current_path();
    char pattern[] = "/tmp/qe_econsole_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    std::filesystem::current_path(m_Dir);
    m_Console.SetRecordedCommandsFile("macros.txt");
  }
  void TearDown() override {
    std::filesystem::current_path(m_Previous);
    std::filesystem::remove_all(m_Dir);
  }
  static std::string Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> History() const {
    return m_Console.GetHistory();
  }

  std::filesystem::path m_Previous;
  std::filesystem::path m_Dir;
  CEngineConsole m_Console;
};

TEST_F(EngineConsoleFilesTest, HistoryKeepsEachLineOnceInOrderOfLastUse) {
  m_Console.AddToHistory("A");
  m_Console.AddToHistory("B");
  m_Console.AddToHistory("A");
  m_Console.AddToHistory("");
  EXPECT_EQ(History(), (Lines{"B", "A"}));
  EXPECT_EQ(m_Console.GetHistoryIndex(), 2);
}

TEST_F(EngineConsoleFilesTest, HistoryFileGivesTheSavedLineThenTheLines) {
  {
    fs::file out("history.txt", fs::file::MODE_WRITE);
    out << std::string("typing") << std::string("one") << std::string("") << std::string("two");
  }
  ASSERT_TRUE(m_Console.LoadHistory("history.txt"));
  EXPECT_STREQ(m_Console.GetSavedInput().c_str(), "typing");
  EXPECT_EQ(History(), (Lines{"one", "two"}));
  EXPECT_EQ(m_Console.GetHistoryIndex(), 2);
  EXPECT_FALSE(m_Console.LoadHistory("absent.txt"));
}

TEST_F(EngineConsoleFilesTest, DamagedHistoryKeepsWhatCameBefore) {
  {
    fs::file out("history.txt", fs::file::MODE_WRITE);
    out << std::string("") << std::string("kept");
    const unsigned char cut[] = {0x40, 0, 0, 0, 'x'};
    out.write(cut, sizeof(cut));
  }
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);  // reader and console
  EXPECT_TRUE(m_Console.LoadHistory("history.txt"));
  EXPECT_EQ(History(), Lines{"kept"});
}

TEST_F(EngineConsoleFilesTest, MacroFileLoadsOnlyClosedBlocks) {
  std::ofstream("macros.txt") << ":command first\nfps_Show 3\n:command\n:end\n:command \nx\n:end\n:command open\ny\n";
  ASSERT_TRUE(m_Console.LoadRecordedCommands());
  const auto& macros = m_Console.GetRecordedCommands();
  ASSERT_EQ(macros.size(), 2u);
  EXPECT_STREQ(macros.front().m_Name.c_str(), "first");
  ASSERT_EQ(macros.front().m_Lines.size(), 2u);
  EXPECT_STREQ(macros.front().m_Lines[1].c_str(), ":command");  // no space: an ordinary line
  EXPECT_STREQ(macros.back().m_Name.c_str(), "");
}

TEST_F(EngineConsoleFilesTest, EmptyMacroFileLeavesTheStore) {
  ASSERT_TRUE(m_Console.BeginRecording("keep"));
  std::ofstream("macros.txt") << "";
  EXPECT_FALSE(m_Console.LoadRecordedCommands());
  EXPECT_EQ(m_Console.GetRecordedCommands().size(), 1u);
}

// The table's commands act on the one console.
TEST_F(EngineConsoleFilesTest, RecordPlayAndDeleteThroughTheCommands) {
  CEngineConsole* console = CEngineConsole::Instance();
  console->SetRecordedCommandsFile("macros.txt");
  const CEngineConsole::SFpsSettings saved = console->GetFpsSettings();
  console->HandleEnteredLine(".begin fast");
  EXPECT_EQ(console->GetOutput().back(), "'fast' record started...");
  console->HandleEnteredLine("fps_Mode 1");
  console->HandleEnteredLine("fps_Samples 30");
  console->HandleEnteredLine(".end");
  EXPECT_EQ(console->GetRecordingMacro(), nullptr);
  EXPECT_EQ(Read("macros.txt"), ":command fast\nfps_Mode 1\nfps_Samples 30\n:end\n");

  console->GetFpsSettings() = CEngineConsole::SFpsSettings{};
  console->ExecuteLine(".play fast");
  EXPECT_EQ(console->GetFpsSettings().m_Mode, 1);
  EXPECT_EQ(console->GetFpsSettings().m_Samples, 30);

  console->ExecuteLine(".begin fast");  // in use: nothing
  EXPECT_EQ(console->GetRecordingMacro(), nullptr);
  console->ExecuteLine(".delete fast");
  EXPECT_EQ(console->GetOutput().back(), "Command 'fast' deleted.");
  EXPECT_EQ(Read("macros.txt"), "");
  console->ExecuteLine(".delete fast");  // unknown: nothing
  EXPECT_TRUE(console->GetRecordedCommands().empty());
  console->GetFpsSettings() = saved;
}

TEST_F(EngineConsoleFilesTest, DeletingTheRecordingMacroEndsTheRecording) {
  ASSERT_TRUE(m_Console.BeginRecording("live"));
  ASSERT_TRUE(m_Console.DeleteRecordedCommand("live"));
  EXPECT_EQ(m_Console.GetRecordingMacro(), nullptr);
  m_Console.HandleEnteredLine("anything");  // must not touch the removed macro
  EXPECT_TRUE(m_Console.GetRecordedCommands().empty());
}

TEST(EngineConsoleCommandTest, TableRegistersEveryCommandInOrder) {
  CEngineConsole console;
  RegisterEngineConsoleCommands(&console);
  console.PrintHelp();
  const Lines out = console.GetOutput();
  ASSERT_GE(out.size(), 194u);
  EXPECT_EQ(out[0], "  DumpVectorStats |Dump kvl::vector stats");
  EXPECT_EQ(out[193], "  PreloadPSOs |");
  EXPECT_EQ(out[23], "  DumpTexturesOnlyEx STRING STRING INT |DumpTexturesToFile - arguments: "
                     "<sort:[size|name|format|height|source]> <ext+|*> <presence:[0=all|1=loaded|2=loaded w/o streaming]>");
}

TEST(EngineConsoleCommandTest, ConsoleSettingsCommandsClamp) {
  CEngineConsole* console = CEngineConsole::Instance();
  const CEngineConsole::SFpsSettings saved = console->GetFpsSettings();
  struct Case {
    const char* line;
    int CEngineConsole::SFpsSettings::*field;
    int want;
  };
  const Case kCases[] = {
      {"fps_Show 9", &CEngineConsole::SFpsSettings::m_Level, 5},
      {"HideFPS", &CEngineConsole::SFpsSettings::m_Level, 1},
      {"fps_Type -4", &CEngineConsole::SFpsSettings::m_Type, 0},
      {"fps_Mode 7", &CEngineConsole::SFpsSettings::m_Mode, 2},
      {"fps_Precision 2", &CEngineConsole::SFpsSettings::m_Precision, 2},
      {"fps_Reset", &CEngineConsole::SFpsSettings::m_Samples, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    console->ExecuteLine(c.line);
    EXPECT_EQ(console->GetFpsSettings().*c.field, c.want);
  }
  console->ExecuteLine("ConsoleAutocompleteMode 9");
  EXPECT_EQ(console->GetAutocompletionMode(), 2);
  console->ExecuteLine("ConsoleAutocompleteMode 1");
  console->GetFpsSettings() = saved;
}

TEST(EngineConsoleCommandTest, TextureQualityReachesTheGamesVideoSettings) {
  CGame game(nullptr);
  CGame* previous = g_pGame;
  g_pGame = &game;
  CEngineConsole* console = CEngineConsole::Instance();
  SVideoSettings& video = game.GetVideoSettingsMutable()->GetCurrent();

  console->ExecuteLine("TexQuality HIGH");
  EXPECT_EQ(video.GetTexQuality(), 5);
  EXPECT_TRUE(game.GetVideoSettingsMutable()->IsChanged());
  console->ClearOutput();
  console->ExecuteLine("TexQuality ultra");
  EXPECT_EQ(video.GetTexQuality(), 5);
  ASSERT_GE(console->GetOutput().size(), 2u);
  EXPECT_EQ(console->GetOutput()[0], "Invalid argument 'ultra'!");
  EXPECT_EQ(console->GetOutput()[1].rfind("ERROR: invalid parameter for command \"TexQuality\"", 0), 0u);

  struct Case {
    const char* line;
    int want;
  };
  constexpr Case kCases[] = {{"VidSet_TextureQuality 0", 2}, {"VidSet_TextureQuality 1", 3}, {"VidSet_TextureQuality 2", 5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    console->ExecuteLine(c.line);
    EXPECT_EQ(video.GetTexQuality(), c.want);
  }
  g_pGame = previous;
}

TEST(EngineConsoleCommandTest, VideoCommandsSetTheGamesSettingsInUse) {
  CGame game(nullptr);
  CGame* previous = g_pGame;
  g_pGame = &game;
  CEngineConsole* console = CEngineConsole::Instance();
  SVideoSettings& video = game.GetVideoSettingsMutable()->GetCurrent();
  struct Case {
    const char* line;
    int (*read)(const SVideoSettings&);
    int want;
  };
  const Case kCases[] = {
      {"VidSet_VSync 30", [](const SVideoSettings& v) { return v.GetFrameRate(); }, 30},
      {"VidSet_VSync 2", [](const SVideoSettings& v) { return v.GetFrameRate(); }, 30},  // unknown rate: kept
      {"VidSet_ShadowsQuality 7", [](const SVideoSettings& v) { return v.GetShadowsPreset(); }, 4},
      {"VidSet_ShadowsQuality -3", [](const SVideoSettings& v) { return v.GetShadowsPreset(); }, 0},
      {"VidSet_AnisoOpt 1", [](const SVideoSettings& v) { return v.GetAnisoOptOut() ? 1 : 0; }, 0},
      {"VidSet_AnisoOpt 0", [](const SVideoSettings& v) { return v.GetAnisoOptOut() ? 1 : 0; }, 1},
      {"VidSet_LatencyReduction 9", [](const SVideoSettings& v) { return v.GetLatencyReductionMode(); }, 5},
      {"VidSet_Resolution 1280 720", [](const SVideoSettings& v) { return v.GetResolutionHeight(); }, 720},
      {"VidSet_SmartGIQuality 2.7", [](const SVideoSettings& v) { return v.GetSmartGIQuality(); }, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    console->ExecuteLine(c.line);
    EXPECT_EQ(c.read(video), c.want);
  }
  EXPECT_TRUE(game.GetVideoSettingsMutable()->IsChanged());
  g_pGame = previous;
}

TEST(EngineConsoleCommandTest, SuspendTurnsTheSecondaryWindowOff) {
  CGame game(nullptr);
  CGame* previous = g_pGame;
  g_pGame = &game;
  SVideoSettings& video = game.GetVideoSettingsMutable()->GetCurrent();
  video.SetSecondaryWindowOn(true);
  CEngineConsole console;
  console.Suspend();  // already closed: nothing
  EXPECT_TRUE(video.IsSecondaryWindowOn());
  console.Open();
  console.Suspend();
  EXPECT_FALSE(video.IsSecondaryWindowOn());
  EXPECT_TRUE(console.IsClosed());
  g_pGame = previous;
}

class TestPanel : public CEngineConsolePanel {
 public:
  explicit TestPanel(const char* name) : m_Name(name) {}
  const char* GetName() const override { return m_Name; }
  void OnFrameUpdate(unsigned long) override { ++m_Ticks; }
  void MouseEvent(float x, float y, std::uint16_t buttons) override {
    m_LastX = x;
    m_LastY = y;
    CEngineConsolePanel::MouseEvent(x, y, buttons);
  }
  const char* m_Name;
  int m_Ticks = 0;
  float m_LastX = -1.f;
  float m_LastY = -1.f;
};

class PanelRenderer : public CRenderer {
 public:
  CTTFMapInfo* GetDebugFont() override { return &m_Font; }
  CTTFMapInfo m_Font{10, 1.0f};
};

TEST(EngineConsolePanelTest, RemovingTheActivePanelActivatesTheNext) {
  CEngineConsole console;
  TestPanel a("a"), b("b"), c("c");
  console.AddPanel(&a);
  console.AddPanel(&c);
  console.InsertPanel(&b, "c");
  ASSERT_EQ(console.GetPanels(), (std::vector<CEngineConsolePanel*>{&a, &b, &c}));
  console.ActivatePanel(1);
  EXPECT_EQ(console.GetActivePanel(), &b);
  EXPECT_TRUE(b.IsShown());
  console.RemovePanel(&b);
  EXPECT_EQ(console.GetActivePanel(), &c);
  EXPECT_FALSE(b.IsShown());
  console.RemovePanel(&c);  // the last one: none active
  EXPECT_EQ(console.GetActivePanel(), nullptr);
  EXPECT_EQ(console.GetPanels(), std::vector<CEngineConsolePanel*>{&a});
}

TEST(EngineConsolePanelTest, ActivateTheActiveOrPastTheEnd) {
  CEngineConsole console;
  TestPanel a("a");
  console.AddPanel(&a);
  console.ActivatePanel(0);
  console.ActivatePanel(0);
  EXPECT_TRUE(a.IsShown());
  console.ActivatePanel(5);
  EXPECT_EQ(console.GetActivePanel(), nullptr);
  EXPECT_FALSE(a.IsShown());
}

TEST(EngineConsolePanelTest, FirstShowSetsEighteenRows) {
  PanelRenderer renderer;
  CRenderer* previous = g_pRenderer;
  g_pRenderer = &renderer;
  CEngineConsole console;
  console.SetRows(6);
  TestPanel a("a");
  console.AddPanel(&a);  // remembers 6 rows
  a.SetRowsToRestore(-1);
  console.ActivatePanel(0);
  EXPECT_EQ(console.GetRows(), 18u);
  EXPECT_EQ(console.GetHeight(), 18 * 10 + 1);
  g_pRenderer = previous;
}

TEST(EngineConsolePanelTest, TicksAndMouseReachOnlyTheActivePanelOfAnOpenConsole) {
  CEngineConsole console;
  TestPanel a("a");
  console.AddPanel(&a);
  console.FrameUpdate();
  console.ActivatePanel(0);
  console.FrameUpdate();
  EXPECT_EQ(a.m_Ticks, 1);
  console.MouseInput(0, 3.f, 1);  // closed: ignored
  EXPECT_EQ(a.m_LastX, -1.f);
  console.Open();
  console.MouseInput(0, 3.f, 1);  // never laid out at a width: passed unshaped
  EXPECT_FLOAT_EQ(a.m_LastX, 3.f);
}

}  // namespace
