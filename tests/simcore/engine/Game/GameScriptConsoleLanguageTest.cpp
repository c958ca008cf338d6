#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/fs/file.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/Game/CGameScriptConsolePage.h"
#include "simcore/engine/Game/GameScriptConsoleLine.h"
#include "simcore/engine/Game/PendingConsoleLines.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/CDebugSymbolCaller.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace gsconsole_test {

// A game object with one reflected field and one reflected method.
class GsTurret : public IGSObject {
  QE_RTTI_DECLARE_CLASS(GsTurret)

 public:
  int m_Ammo = 5;
  static inline int s_Fired = 0;
  static void Fire(CRTTIObject* self) {
    ++s_Fired;
    static_cast<GsTurret*>(self)->m_Ammo -= 1;
  }
};

}  // namespace gsconsole_test

using gsconsole_test::GsTurret;

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<GsTurret>, gsconsole_test::GsTurret, IGSObject::GetSTTI(), CLASS_ID_AUTO,
                           false, false, true, static_cast<EMem::TYPE>(93))
// The class is not standard-layout, but g++ places m_Ammo at a fixed offset.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void gsconsole_test::GsTurret::RegisterSTTI(CRTTI* rtti) {
  rtti->AddNativeFieldInt(static_cast<int>(offsetof(GsTurret, m_Ammo)), "Ammo", "")->SetGamescript(true);
  static CRTTIMethod fire(rtti, "Fire", &GsTurret::Fire);
}
#pragma GCC diagnostic pop

namespace {

struct ParseCase {
  const char* name;
  int mode;
  const char* line;
  const char* command;
  const char* target;
  const char* member;
  bool byName;
  bool isField;
  std::vector<std::string> args;
  std::vector<std::pair<int, int>> tokens;
};

TEST(GameScriptConsoleLineTest, SplitsEachForm) {
  const ParseCase kCases[] = {
      {"field_read", 1, "Turret.Ammo", "", "Turret", "Ammo", false, true, {}, {{3, 1}, {4, 8}}},
      {"field_write", 1, "@t1.Ammo 7, 8", "", "t1", "Ammo", true, true, {}, {{2, 1}, {4, 5}, {7, 10}}},
      {"call_args", 1, "Turret.Fire( \"a, b\" , 2 )", "", "Turret", "Fire", false, false, {"\"a, b\"", "2"},
       {{3, 1}, {4, 8}, {6, 13}}},
      {"global_call", 1, "Quit()", "", "", "Quit", false, false, {}, {{5, 1}, {6, 6}}},
      {"command", 1, "  !page WATCH", "!page", "WATCH", "", false, false, {}, {{1, 3}, {6, 9}}},
      {"quiet_at", 2, "@t1", "", "@t1", "", false, false, {}, {{3, 1}}},
      {"blank", 1, " \t ", "", "", "", false, false, {}, {}},
  };
  for (const ParseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SGameScriptConsoleLine out;
    ParseScriptConsoleLine(c.mode, c.line, out);
    EXPECT_STREQ(out.m_Command, c.command);
    EXPECT_STREQ(out.m_Target, c.target);
    EXPECT_STREQ(out.m_Member, c.member);
    EXPECT_EQ(out.m_ByName, c.byName);
    EXPECT_EQ(out.m_IsField, c.isField);
    EXPECT_EQ(out.m_Arguments, c.args);
    EXPECT_EQ(out.m_Tokens, c.tokens);
  }
}

TEST(GameScriptConsoleLineTest, OverlongWordsAreCut) {
  const std::string line = std::string(400, 'x') + ".y";
  SGameScriptConsoleLine out;
  ParseScriptConsoleLine(1, line.c_str(), out);
  EXPECT_EQ(std::string(out.m_Target), std::string(255, 'x'));
  EXPECT_STREQ(out.m_Member, "y");
}

// A factory with two turrets ("t1", "t2") and a console with the symbol caller connected;
// the working directory is a fresh folder for the file commands.
class GameScriptConsoleLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Previous = std::filesystem::current_path();
    char pattern[] = "/tmp/qe_gsconsole_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    std::filesystem::current_path(m_Dir);
    GsTurret::s_Fired = 0;
    m_Factory = new CFactoryBind();
    m_T1 = Make("t1");
    m_T2 = Make("t2");
    m_Console = std::make_unique<CGameScriptConsole>();
    m_Console->SetSymbolCaller(std::make_unique<CDebugSymbolCaller>());
  }
  void TearDown() override {
    m_Console.reset();
    for (CGSObject* o = m_Factory->GetFirst(); o;) {
      CGSObject* next = o->GetNextObject();
      m_Factory->DestroyObject(o);
      o = next;
    }
    m_Factory->DeletePendingObjects();
    delete m_Factory;
    std::filesystem::current_path(m_Previous);
    std::filesystem::remove_all(m_Dir);
  }
  GsTurret* Make(const char* name) {
    IGSObject* o = m_Factory->CreateObject("gsconsole_test::GsTurret", nullptr, true, nullptr, 0, true, false);
    EXPECT_NE(o, nullptr);
    o->ToCGSObject()->SetName(name);
    return static_cast<GsTurret*>(o);
  }
  // Runs a line and answers the lines it printed.
  std::vector<std::string> Run(const char* line, bool fromFile = false) {
    m_Console->ClearOutput();
    m_Console->ExecuteCommand(line, fromFile);
    return m_Console->GetOutputLines();
  }
  using Lines = std::vector<std::string>;

  std::filesystem::path m_Previous;
  std::filesystem::path m_Dir;
  CFactoryBind* m_Factory = nullptr;
  GsTurret* m_T1 = nullptr;
  GsTurret* m_T2 = nullptr;
  std::unique_ptr<CGameScriptConsole> m_Console;
};

TEST_F(GameScriptConsoleLanguageTest, ReadsAndWritesAFieldOfOneObject) {
  EXPECT_EQ(Run("@t1.Ammo"), Lines{"t1@gsconsole_test::GsTurret.Ammo == 5"});
  EXPECT_EQ(Run("@T1.Ammo 12"), Lines{"t1@gsconsole_test::GsTurret.Ammo = 12"});
  EXPECT_EQ(m_T1->m_Ammo, 12);
  EXPECT_EQ(m_T2->m_Ammo, 5);
}

TEST_F(GameScriptConsoleLanguageTest, ClassTargetReachesEveryObjectOfTheClass) {
  // The factory lists the newest object first.
  EXPECT_EQ(Run("gsconsole_test::GsTurret.Ammo 3"),
            (Lines{"t2@gsconsole_test::GsTurret.Ammo = 3", "t1@gsconsole_test::GsTurret.Ammo = 3"}));
  EXPECT_EQ(m_T1->m_Ammo, 3);
  EXPECT_EQ(m_T2->m_Ammo, 3);
}

TEST_F(GameScriptConsoleLanguageTest, CallsAMethod) {
  EXPECT_EQ(Run("@t2.Fire()"), Lines{"t2@gsconsole_test::GsTurret.Fire() returned void"});
  EXPECT_EQ(GsTurret::s_Fired, 1);
  EXPECT_EQ(m_T2->m_Ammo, 4);
  EXPECT_EQ(Run("@t2.Fire(1)"), Lines{"Too many parameters"});
  EXPECT_EQ(Run("@t2.Jump()"), Lines{"No such function"});
  EXPECT_EQ(GsTurret::s_Fired, 1);
}

TEST_F(GameScriptConsoleLanguageTest, FailuresArePrintedLines) {
  struct Case {
    const char* name;
    int mode;
    const char* line;
    const char* want;
  };
  constexpr Case kCases[] = {
      {"no_object", 1, "@nobody.Ammo", "error: no such object"},
      {"no_class", 1, "Nothing.Ammo", "error: no such class"},
      {"no_class_global", 1, "Frobnicate()", "error: no such class"},
      {"unknown_word", 1, "!page", "Unknown command: \"!page\""},
      {"save_upper", 1, "!SAVE x", "Unknown command: \"!SAVE\""},
      {"quiet_at", 2, "@t1", "???"},
      {"quiet_file", 2, "!save", "Unknown command"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Console->SetMode(c.mode);
    if (c.mode == 2) m_Factory->GetFirst();  // quiet mode still sees the same factory
    EXPECT_EQ(Run(c.line), Lines{c.want});
  }
}

TEST_F(GameScriptConsoleLanguageTest, NoObjectsOfTheClassWhenTheyAreGone) {
  m_Factory->DestroyObject(m_T1->ToCGSObject());
  m_Factory->DestroyObject(m_T2->ToCGSObject());
  EXPECT_EQ(Run("gsconsole_test::GsTurret.Ammo"), Lines{"error: no objects of class gsconsole_test::GsTurret"});
}

TEST_F(GameScriptConsoleLanguageTest, HistoryKeepsLinesOnceInARowAndSkipsFileLines) {
  Run("@t1.Ammo");
  Run("@t1.Ammo");
  Run("@t2.Ammo");
  Run("@t2.Ammo 1", true);
  EXPECT_EQ(m_Console->GetHistory(), (Lines{"@t1.Ammo", "@t2.Ammo"}));
  EXPECT_EQ(m_Console->GetHistoryCursor(), 2);
}

TEST_F(GameScriptConsoleLanguageTest, SaveLoadAndViewModifiedFields) {
  Run("@t1.Ammo 9");
  Run("gsconsole_test::GsTurret.Ammo 2");
  EXPECT_EQ(Run("!save fields.txt"), Lines{"Saving to file \"fields.txt\""});
  EXPECT_STREQ(m_Console->GetDumpPath(), "fields.txt");
  m_T1->m_Ammo = m_T2->m_Ammo = 0;

  // The remembered path serves the next "!load"; loaded lines are not in the history.
  const std::size_t historyBefore = m_Console->GetHistory().size();
  const Lines loaded = Run("!load");
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.front(), "Loading from file \"fields.txt\"");
  EXPECT_EQ(m_T1->m_Ammo, 2);  // "@t1.Ammo 9" first, then the class line sets both
  EXPECT_EQ(m_T2->m_Ammo, 2);
  EXPECT_EQ(m_Console->GetHistory().size(), historyBefore + 1);  // only "!load" itself

  EXPECT_EQ(Run("!view"), (Lines{"-------- Modified fields --------", "@t1.Ammo = 9 (from file)",
                                 "gsconsole_test::GsTurret.Ammo = 2 (from file)"}));
}

TEST_F(GameScriptConsoleLanguageTest, FileCommandFailures) {
  EXPECT_EQ(Run("!load missing.txt"), Lines{"Can't open file (\"missing.txt\")!"});
  EXPECT_EQ(Run("!save no/such/dir/f.txt"), Lines{"Can't create output file (\"no/such/dir/f.txt\")!"});
}

TEST_F(GameScriptConsoleLanguageTest, AFileThatLoadsItselfStops) {
  std::ofstream("self.txt") << "!load self.txt\n";
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  const Lines out = Run("!load self.txt");
  EXPECT_EQ(out.back(), "error: \"!load\" nested too deep (\"self.txt\")");
}

TEST_F(GameScriptConsoleLanguageTest, WatchPagesFollowTheRules) {
  Run("!watch @t1.Ammo");
  ASSERT_EQ(m_Console->GetPageCount(), 2);
  EXPECT_EQ(m_Console->GetCurrentPage()->GetName(), "WATCH");
  EXPECT_EQ(m_Console->GetCurrentPage()->GetWatches().size(), 1u);

  m_Console->ShowPage("game SCRIPT console");  // back to the output page, ignoring case
  EXPECT_EQ(m_Console->GetCurrentPage()->GetIndex(), 0);
  Run("!watch gsconsole_test::GsTurret.Ammo");  // from the output page: the last page
  EXPECT_EQ(m_Console->GetPage(1)->GetWatches().size(), 2u);

  Run("!page WATCH");
  m_T1->m_Ammo = 8;
  const Lines drawn = m_Console->DrawText();
  ASSERT_GE(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], "[2/2] WATCH");
  EXPECT_EQ(drawn[1], "t1.Ammo: 8\tgsconsole_test::GsTurret.Ammo: 5");  // bound to t2, the first listed

  Run("!rwatch t1.Ammo");  // byName is not compared
  EXPECT_EQ(m_Console->GetPage(1)->GetWatches().size(), 1u);
  Run("!PAGE watch");  // the page commands ignore case
  EXPECT_EQ(m_Console->GetCurrentPage()->GetIndex(), 1);
  Run("!rpage watch");
  EXPECT_EQ(m_Console->GetPageCount(), 1);
  EXPECT_EQ(m_Console->GetCurrentPage()->GetIndex(), 0);
}

TEST_F(GameScriptConsoleLanguageTest, AWatchForgetsADestroyedObject) {
  Run("!watch @t1.Ammo");
  EXPECT_EQ(m_Console->DrawText()[1], "t1.Ammo: 5");
  m_Factory->DestroyObject(m_T1->ToCGSObject());
  m_Factory->DeletePendingObjects();
  EXPECT_EQ(m_Console->DrawText()[1], "t1.Ammo: unknown");
}

TEST_F(GameScriptConsoleLanguageTest, RegisteredNamesAreTargets) {
  m_Console->AddNamedObject("gun", m_T1);
  EXPECT_EQ(Run("gun.Ammo 6"), Lines{"gun.Ammo = 6"});
  EXPECT_EQ(m_T1->m_Ammo, 6);
  EXPECT_EQ(Run("gun.Ammo"), Lines{"gun.Ammo == 6"});
  m_Console->RemoveNamedObject(m_T1);
  EXPECT_EQ(Run("gun.Ammo"), Lines{"error: no objects of class gun"});
}

TEST_F(GameScriptConsoleLanguageTest, KeysEditRunAndBrowse) {
  m_Console->SetHidden(false);
  const auto type = [this](const char* text) {
    for (const char* c = text; *c; ++c) m_Console->OnKey(0x100, *c, true);
  };
  type("@t1.Ammo 4");
  m_Console->OnKey(28, 0, true);  // Enter
  EXPECT_EQ(m_T1->m_Ammo, 4);
  EXPECT_STREQ(m_Console->GetInput(), "");
  type("@t2.Ammo");
  m_Console->OnKey(28, 0, true);

  m_Console->OnKey(200, 0, true);  // Up
  EXPECT_STREQ(m_Console->GetInput(), "@t2.Ammo");
  m_Console->OnKey(200, 0, true);
  m_Console->OnKey(200, 0, true);  // stays at the oldest
  EXPECT_STREQ(m_Console->GetInput(), "@t1.Ammo 4");
  m_Console->OnKey(208, 0, true);  // Down
  m_Console->OnKey(208, 0, true);  // stays at the newest
  EXPECT_STREQ(m_Console->GetInput(), "@t2.Ammo");

  m_Console->OnKey(210, 0, true);  // Insert keeps the target and its dot
  EXPECT_STREQ(m_Console->GetInput(), "@t2.");
  m_Console->OnKey(14, 0, true);  // Backspace
  EXPECT_STREQ(m_Console->GetInput(), "@t2");
  m_Console->OnKey(211, 0, true);  // Delete clears
  EXPECT_STREQ(m_Console->GetInput(), "");
  m_Console->OnKey(28, 0, true);  // Enter on an empty line runs nothing
  EXPECT_EQ(m_Console->GetHistory().size(), 2u);

  m_Console->SetHidden(true);
  type("x");
  EXPECT_STREQ(m_Console->GetInput(), "");
}

TEST_F(GameScriptConsoleLanguageTest, InputStopsAt255Characters) {
  m_Console->SetHidden(false);
  for (int i = 0; i < 300; ++i) m_Console->OnKey(0x100, 'a', true);
  EXPECT_EQ(std::string(m_Console->GetInput()).size(), 255u);
}

TEST_F(GameScriptConsoleLanguageTest, PageUpStopsAtTheFirstWatchPage) {
  Run("!page A");
  Run("!page B");
  m_Console->SetHidden(false);
  m_Console->OnKey(201, 0, true);
  EXPECT_EQ(m_Console->GetCurrentPage()->GetName(), "A");
  m_Console->OnKey(201, 0, true);
  EXPECT_EQ(m_Console->GetCurrentPage()->GetName(), "A");
  m_Console->OnKey(209, 0, true);  // Page Down
  EXPECT_EQ(m_Console->GetCurrentPage()->GetName(), "B");
}

TEST_F(GameScriptConsoleLanguageTest, HistoryAndWatchFilesLoad) {
  {
    fs::file out("history.txt", fs::file::MODE_WRITE);
    out << std::string("@t1.Ammo") << std::string("") << std::string("!view");
  }
  ASSERT_TRUE(m_Console->LoadHistory("history.txt"));
  EXPECT_EQ(m_Console->GetHistory(), (Lines{"@t1.Ammo", "!view"}));

  {
    fs::file out("bad.txt", fs::file::MODE_WRITE);
    out << std::string("ok");
    const unsigned char cut[] = {200, 0, 0, 0, 'x'};  // claims 200 bytes, holds one
    out.write(cut, sizeof(cut));
  }
  // The file reader reports the cut string, the console the damaged file.
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
  EXPECT_TRUE(m_Console->LoadHistory("bad.txt"));
  EXPECT_EQ(m_Console->GetHistory(), Lines{"ok"});
  EXPECT_FALSE(m_Console->LoadHistory("absent.txt"));

  std::ofstream("watch.txt") << "Page(\"Mine\")\nWatch(\"t1\", 1, \"Ammo\")\nWatch(\"t1\")\n";
  ASSERT_TRUE(m_Console->LoadWatchFile("watch.txt"));
  ASSERT_NE(m_Console->FindPage("mine"), nullptr);
  EXPECT_EQ(m_Console->FindPage("mine")->GetWatches().size(), 1u);
}

TEST_F(GameScriptConsoleLanguageTest, TabCompletesObjectsAndMembers) {
  m_Console->SetHidden(false);
  const auto type = [this](const char* text) {
    for (const char* c = text; *c; ++c) m_Console->OnKey(0x100, *c, true);
  };
  const auto tab = [this] {
    m_Console->ClearOutput();
    m_Console->OnKey(15, 0, true);
    return m_Console->GetOutputLines();
  };
  type("@t");
  EXPECT_EQ(tab(), (Lines{"t1", "t2"}));
  EXPECT_STREQ(m_Console->GetInput(), "@t");
  type("2");
  EXPECT_EQ(tab(), Lines{"t2"});
  EXPECT_STREQ(m_Console->GetInput(), "@t2.");
  type("am");
  EXPECT_EQ(tab(), Lines{"Ammo"});
  EXPECT_STREQ(m_Console->GetInput(), "@t2.Ammo");
  type("x");
  EXPECT_EQ(tab(), Lines{"Unknown member/method Ammox in class gsconsole_test::GsTurret"});
  m_Console->OnKey(211, 0, true);
  type("@zz");
  EXPECT_EQ(tab(), Lines{"No matching object"});
}

TEST_F(GameScriptConsoleLanguageTest, NullRendererLoadsNothing) {
  std::filesystem::create_directories("out");
  {
    fs::file out(CGameScriptConsole::kHistoryFile, fs::file::MODE_WRITE);
    out << std::string("@t1.Ammo");
  }
  m_Console->Initialize();  // no renderer font in the tests
  EXPECT_FALSE(m_Console->IsInitialized());
  EXPECT_TRUE(m_Console->GetHistory().empty());
}

TEST_F(GameScriptConsoleLanguageTest, QueuedLinesReachTheConsoleAndItsHistory) {
  CPendingConsoleLines lines;
  lines.Add("@t1.Ammo 21");
  lines.RunQueued(*CEngineConsole::Instance(), &CGameScriptConsole::ExecuteQueuedLine, m_Console.get());
  EXPECT_EQ(m_T1->m_Ammo, 21);
  EXPECT_EQ(m_Console->GetHistory(), Lines{"@t1.Ammo 21"});
}

}  // namespace
