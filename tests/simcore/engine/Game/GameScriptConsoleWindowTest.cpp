// The console as drawn with a font: completion list, clipboard, wrapping, layout, passes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Clipboard.h"
#include "rendercore/Font/CTTFMapInfo.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsoleFloatingList.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/CDebugSymbolCaller.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace gswindow_test {

class GsLamp : public IGSObject {
  QE_RTTI_DECLARE_CLASS(GsLamp)

 public:
  int m_Bright = 3;
  static void Toggle(CRTTIObject*) {}
};

}  // namespace gswindow_test

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<gswindow_test::GsLamp>, gswindow_test::GsLamp, IGSObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void gswindow_test::GsLamp::RegisterSTTI(CRTTI* rtti) {
  rtti->AddNativeFieldInt(static_cast<int>(offsetof(GsLamp, m_Bright)), "Bright", "")->SetGamescript(true);
  static CRTTIMethod toggle(rtti, "Toggle", &GsLamp::Toggle);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kKeyEscape = 1;
constexpr int kKeyTab = 15;
constexpr int kKeyEnter = 28;
constexpr int kKeyCtrl = 29;
constexpr int kKeyC = 46;
constexpr int kKeyV = 47;
constexpr int kKeyUp = 200;
constexpr int kKeyDown = 208;
constexpr int kKeyDelete = 211;
constexpr int kKeyChar = 0x100;

// Printable ASCII at 10 pixels, 'W' at 150 (wider than the test screens); 12-pixel lines.
class WindowTestRenderer : public CRenderer {
 public:
  WindowTestRenderer() : m_Font(12, 1.f) {
    m_Font.SetCharacterCount(96);
    for (int c = 32; c < 128; ++c) {
      m_Font.SetCharacter(static_cast<std::uint16_t>(c - 32), static_cast<wchar16>(c));
      m_Font.ForceWidth(static_cast<wchar16>(c), c == 'W' ? 150 : 10);
    }
  }
  CTTFMapInfo* GetDebugFont() override { return &m_Font; }
  // The console loads only for a renderer that draws.
  bool IsNullRenderer() const override { return false; }
  CTTFMapInfo m_Font;
};

class GameScriptConsoleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_WorkDir = std::make_unique<qe::test::ScopedWorkDir>("gsconsole_window");
    m_PreviousRenderer = g_pRenderer;
    g_pRenderer = &m_Renderer;
    m_PreviousMode = CEngineConsole::Instance()->GetAutocompletionMode();
    CEngineConsole::Instance()->SetAutocompletionMode(1);
    m_Factory = new CFactoryBind();
    Make("lamp1");
    Make("lamp2");
    Make("tree");
    m_Console = std::make_unique<CGameScriptConsole>();
    m_Console->SetSymbolCaller(std::make_unique<CDebugSymbolCaller>());
    m_Console->Initialize();
    m_Console->SetHidden(false);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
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
    CEngineConsole::Instance()->SetAutocompletionMode(m_PreviousMode);
    g_pRenderer = m_PreviousRenderer;
    m_WorkDir.reset();
  }
  void Make(const char* name) {
    IGSObject* o = m_Factory->CreateObject("gswindow_test::GsLamp", nullptr, true, nullptr, 0, true, false);
    ASSERT_NE(o, nullptr);
    o->ToCGSObject()->SetName(name);
  }
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) m_Console->OnKey(kKeyChar, *c, true);
  }
  void Key(int code) { m_Console->OnKey(code, 0, true); }
  void CtrlKey(int code) {
    m_Console->OnKey(kKeyCtrl, 0, true);
    m_Console->OnKey(code, 0, true);
    m_Console->OnKey(code, 0, false);
    m_Console->OnKey(kKeyCtrl, 0, false);
  }
  const CEngineConsoleFloatingList& List() const { return *m_Console->GetCompletionList(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (const auto& row : List().DrawRows(0, 12))
      if (!row.m_Highlight) out.push_back(row.m_Text);
    return out;
  }
  using Lines = std::vector<std::string>;

  std::unique_ptr<qe::test::ScopedWorkDir> m_WorkDir;
  WindowTestRenderer m_Renderer;
  CRenderer* m_PreviousRenderer = nullptr;
  int m_PreviousMode = 1;
  CFactoryBind* m_Factory = nullptr;
  std::unique_ptr<CGameScriptConsole> m_Console;
};

// The same font on a renderer that draws nothing.
class WindowNullRenderer : public WindowTestRenderer {
 public:
  bool IsNullRenderer() const override { return true; }
};

TEST(GameScriptConsoleNullRenderer, InitializeLoadsNothing) {
  qe::test::ScopedWorkDir dir("gsconsole_null");
  std::filesystem::create_directories("out");
  std::ofstream("out/ConsoleHistory_GameScript.txt") << "lamp1.x\n";
  CRenderer* const previous = g_pRenderer;
  WindowNullRenderer renderer;
  g_pRenderer = &renderer;
  {
    CGameScriptConsole console;
    console.Initialize();
    EXPECT_FALSE(console.IsInitialized());
    EXPECT_TRUE(console.GetHistory().empty());
  }
  g_pRenderer = previous;
}

TEST_F(GameScriptConsoleWindowTest, InitializeMakesAHiddenCompletionList) {
  ASSERT_TRUE(m_Console->IsInitialized());
  ASSERT_NE(m_Console->GetCompletionList(), nullptr);
  EXPECT_TRUE(List().IsHidden());
  EXPECT_EQ(m_Console->GetPromptWidth(), 10);  // ">"
  EXPECT_EQ(m_Console->GetScreenWidth(), 1920);
}

TEST_F(GameScriptConsoleWindowTest, ListFollowsTheLastToken) {
  struct Case {
    const char* name;
    const char* typed;
    Lines want;
  };
  const Case kCases[] = {
      {"objects_newest_first", "@lam", {"lamp2", "lamp1"}},
      {"objects_any_case", "@TR", {"tree"}},
      {"commands", "!p", {"page"}},
      {"members", "@lamp1.", {"Bright", "Toggle"}},
      {"members_prefix", "@lamp1.t", {"Toggle"}},
      {"value_hint", "@lamp1.Bright ", {"Value"}},
      {"parameters_hint", "@lamp1.Toggle(", {"Parameters"}},
      {"nothing", "@zz", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Key(kKeyDelete);
    Type(c.typed);
    EXPECT_EQ(Entries(), c.want);
    EXPECT_EQ(m_Console->IsCompletionListShown(), !c.want.empty());
  }
}

TEST_F(GameScriptConsoleWindowTest, SelectionWrapsAndTabAccepts) {
  Type("@lamp");
  ASSERT_EQ(Entries(), (Lines{"lamp2", "lamp1"}));
  Key(kKeyUp);  // from the first to the last
  EXPECT_EQ(List().GetSelectedText(), "lamp1");
  Key(kKeyDown);  // and back round
  EXPECT_EQ(List().GetSelectedText(), "lamp2");
  Key(kKeyTab);
  EXPECT_STREQ(m_Console->GetInput(), "@lamp2.");
  // The refreshed list offers the members; a data member is followed by a space and its
  // declaration is printed.
  EXPECT_EQ(Entries(), (Lines{"Bright", "Toggle"}));
  m_Console->ClearOutput();
  Key(kKeyTab);
  EXPECT_STREQ(m_Console->GetInput(), "@lamp2.Bright ");
  EXPECT_EQ(m_Console->GetOutputLines(), Lines{"gswindow_test::GsLamp::Bright"});
  // A hint completes nothing: Tab hides the list and leaves the input.
  EXPECT_EQ(Entries(), Lines{"Value"});
  Key(kKeyTab);
  EXPECT_STREQ(m_Console->GetInput(), "@lamp2.Bright ");
  EXPECT_FALSE(m_Console->IsCompletionListShown());
}

TEST_F(GameScriptConsoleWindowTest, MethodsGetAParenthesisAndCommandsKeepTheirMark) {
  Type("@lamp1.To");
  Key(kKeyTab);
  EXPECT_STREQ(m_Console->GetInput(), "@lamp1.Toggle(");
  Key(kKeyDelete);
  Type("!wa");
  Key(kKeyTab);
  EXPECT_STREQ(m_Console->GetInput(), "!watch");
}

TEST_F(GameScriptConsoleWindowTest, EnterWithTheListShownDoesNotRunTheLine) {
  Type("@lamp1.Bri");
  ASSERT_TRUE(m_Console->IsCompletionListShown());
  Key(kKeyEnter);
  EXPECT_STREQ(m_Console->GetInput(), "@lamp1.Bright ");
  EXPECT_TRUE(m_Console->GetHistory().empty());
  Type("9");
  Key(kKeyEscape);
  EXPECT_FALSE(m_Console->IsCompletionListShown());
  Key(kKeyEnter);
  EXPECT_STREQ(m_Console->GetInput(), "");
  EXPECT_EQ(m_Console->GetHistory(), Lines{"@lamp1.Bright 9"});
  ASSERT_NE(m_Factory->FindObjectByName("lamp1"), nullptr);
  EXPECT_EQ(static_cast<gswindow_test::GsLamp*>(m_Factory->FindObjectByName("lamp1")->ToIGSObject())->m_Bright, 9);
}

TEST_F(GameScriptConsoleWindowTest, OtherCompletionStyleCompletesInPlace) {
  CEngineConsole::Instance()->SetAutocompletionMode(0);
  Type("@tr");
  EXPECT_FALSE(m_Console->IsCompletionListShown());
  Key(kKeyTab);
  EXPECT_STREQ(m_Console->GetInput(), "@tree.");
}

TEST_F(GameScriptConsoleWindowTest, CopyAndPasteGoThroughTheClipboard) {
  Type("@lamp1");
  CtrlKey(kKeyC);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(win32::kCfText);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "@lamp1");
  GlobalUnlock(data);
  CloseClipboard();

  Type(".");
  CtrlKey(kKeyV);
  EXPECT_STREQ(m_Console->GetInput(), "@lamp1.@lamp1");
  EXPECT_EQ(m_Console->GetCursor(), 13);
  // C and V without Ctrl are ordinary characters.
  Key(kKeyDelete);
  m_Console->OnKey(kKeyC, 'c', true);
  m_Console->OnKey(kKeyV, 'v', true);
  EXPECT_STREQ(m_Console->GetInput(), "cv");
}

TEST_F(GameScriptConsoleWindowTest, PasteThatWouldOverflowOrCannotOpenChangesNothing) {
  const std::string big(250, 'x');
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(win32::kGmemMoveable, big.size() + 1);
  std::memcpy(GlobalLock(block), big.c_str(), big.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(win32::kCfText, block);
  CloseClipboard();
  Type("123456");  // 256 with the paste: refused
  CtrlKey(kKeyV);
  EXPECT_STREQ(m_Console->GetInput(), "123456");
  Key(14);  // Backspace: 255 fits
  CtrlKey(kKeyV);
  EXPECT_EQ(std::string(m_Console->GetInput()), "12345" + big);

  // Held open by another thread: neither copy nor paste happens.
  Key(kKeyDelete);
  Type("ab");
  bool held = false;
  bool release = false;
  std::mutex lock;
  std::condition_variable wake;
  std::thread holder([&] {
    std::unique_lock<std::mutex> l(lock);
    held = OpenClipboard(nullptr) != FALSE;
    wake.notify_all();
    wake.wait(l, [&] { return release; });
    CloseClipboard();
  });
  {
    std::unique_lock<std::mutex> l(lock);
    wake.wait(l, [&] { return held; });
  }
  CtrlKey(kKeyV);
  CtrlKey(kKeyC);
  EXPECT_STREQ(m_Console->GetInput(), "ab");
  {
    std::lock_guard<std::mutex> l(lock);
    release = true;
  }
  wake.notify_all();
  holder.join();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(GetClipboardData(win32::kCfText)))), big);
  GlobalUnlock(GetClipboardData(win32::kCfText));
  CloseClipboard();
}

TEST_F(GameScriptConsoleWindowTest, PasteReadsNoFurtherThanTheBlock) {
  // A block without a terminating NUL, as another program may leave it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(win32::kGmemMoveable, 3);
  std::memcpy(GlobalLock(block), "xyz", 3);
  GlobalUnlock(block);
  SetClipboardData(win32::kCfText, block);
  CloseClipboard();
  CtrlKey(kKeyV);
  EXPECT_STREQ(m_Console->GetInput(), "xyz");
}

TEST_F(GameScriptConsoleWindowTest, LongPrintsWrapAtTheScreenWidth) {
  struct Case {
    const char* name;
    std::string text;
    Lines want;
  };
  const Case kCases[] = {
      {"fits_exactly", std::string(10, 'a'), {std::string(10, 'a')}},
      {"wraps", std::string(25, 'a'), {std::string(9, 'a'), std::string(9, 'a'), std::string(7, 'a')}},
      {"glyph_wider_than_screen", "aWb", {"a", "W", "b"}},
      {"empty", "", {""}},
  };
  m_Console->UpdateLayout(100, 1080);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Console->ClearOutput();
    m_Console->Printf("%s", c.text.c_str());
    EXPECT_EQ(m_Console->GetOutputLines(), c.want);
  }
}

TEST_F(GameScriptConsoleWindowTest, LayoutTakesAFifthOfTheScreen) {
  struct Case {
    const char* name;
    int width, height;
    int lines;
    float inputY;
  };
  const Case kCases[] = {
      {"hd", 1920, 1080, 18, 216.f},    // 12-pixel lines
      {"uhd", 3840, 2160, 18, 432.f},   // font scaled by 2
      {"small", 640, 480, 8, 96.f},     // scale stays 1
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Console->UpdateLayout(c.width, c.height);
    EXPECT_EQ(m_Console->GetVisibleLines(), c.lines);
    EXPECT_FLOAT_EQ(m_Console->GetInputY(), c.inputY);
    EXPECT_EQ(m_Console->GetScreenWidth(), c.width);
    EXPECT_FLOAT_EQ(List().GetX(), 10.f);
    EXPECT_FLOAT_EQ(List().GetY(), c.inputY + c.inputY / static_cast<float>(c.lines) + 10.f);
  }
  m_Console->UpdateLayout(0, 0);  // ignored
  EXPECT_EQ(m_Console->GetScreenWidth(), 640);
}

TEST_F(GameScriptConsoleWindowTest, PassesDrawBackgroundListAndText) {
  m_Console->UpdateLayout(1920, 1080);
  auto background = m_Console->DrawPass(CGameScriptConsole::kPassBackground, 0);
  ASSERT_EQ(background.m_Quads.size(), 2u);
  EXPECT_EQ(background.m_Quads[0].m_Color, CGameScriptConsole::kBackgroundColor);
  EXPECT_FLOAT_EQ(background.m_Quads[0].m_Y1, 216.f);
  EXPECT_EQ(background.m_Quads[1].m_Color, CGameScriptConsole::kInputStripColor);
  EXPECT_FLOAT_EQ(background.m_Quads[1].m_Y1, 228.f);
  m_Console->SetCompact(true);
  background = m_Console->DrawPass(CGameScriptConsole::kPassBackground, 0);
  ASSERT_EQ(background.m_Quads.size(), 1u);
  EXPECT_EQ(background.m_Quads[0].m_Color, CGameScriptConsole::kCompactBackgroundColor);
  m_Console->SetCompact(false);

  Type("@lamp");
  const auto list = m_Console->DrawPass(CGameScriptConsole::kPassCompletionList, 0);
  ASSERT_EQ(list.m_Quads.size(), 1u);  // the selection's bar
  ASSERT_EQ(list.m_Texts.size(), 2u);
  EXPECT_EQ(list.m_Texts[1].m_Text, "lamp1");
  EXPECT_FLOAT_EQ(list.m_Texts[1].m_Y, 238.f + 10.f + 12.f);

  Key(kKeyEscape);
  m_Console->Printf("older");
  m_Console->Printf("newer");
  const auto text = [&](std::uint32_t ms) {
    const auto pass = m_Console->DrawPass(2, ms);
    Lines rows;
    for (const auto& run : pass.m_Texts) rows.push_back(run.m_Text);
    return rows;
  };
  EXPECT_EQ(text(1000), (Lines{"[1/1] Game script console", ">", "@lamp|", "newer", "older"}));
  // The cursor blinks: a space from 200 ms after the first draw, then every 250 ms.
  struct Blink {
    std::uint32_t ms;
    const char* input;
  };
  const Blink kBlinks[] = {{1199, "@lamp|"}, {1200, "@lamp "}, {1449, "@lamp "}, {1450, "@lamp|"}, {1700, "@lamp "}};
  for (const Blink& b : kBlinks) {
    SCOPED_TRACE(b.ms);
    EXPECT_EQ(text(b.ms)[2], b.input);
  }
}

TEST(GameScriptConsoleOutline, FourBlackCopiesThenWhite) {
  const auto runs = CGameScriptConsole::OutlinedText(10.f, 20.f, "hp");
  ASSERT_EQ(runs.size(), 5u);
  const float kWant[5][2] = {{9.f, 20.f}, {11.f, 20.f}, {10.f, 19.f}, {10.f, 21.f}, {10.f, 20.f}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(runs[i].m_X, kWant[i][0]);
    EXPECT_FLOAT_EQ(runs[i].m_Y, kWant[i][1]);
    EXPECT_EQ(runs[i].m_Text, "hp");
    EXPECT_EQ(runs[i].m_Color, i < 4 ? 0xFF000000u : 0xFFFFFFFFu);
  }
}

}  // namespace
