#include "simcore/engine/Console/CEngineConsole.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "rendercore/Font/CTTFMapInfo.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CVariable.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

class ConsoleTestRenderer : public CRenderer {
 public:
  CTTFMapInfo* GetDebugFont() override { return m_Font; }
  CTTFMapInfo* m_Font = nullptr;
};

// Installs a renderer for the test's scope.
class ScopedConsoleRenderer {
 public:
  explicit ScopedConsoleRenderer(CTTFMapInfo* font) : m_Previous(g_pRenderer) {
    m_Renderer.m_Font = font;
    g_pRenderer = &m_Renderer;
  }
  ~ScopedConsoleRenderer() { g_pRenderer = m_Previous; }

 private:
  ConsoleTestRenderer m_Renderer;
  CRenderer* m_Previous;
};

std::string ConsoleTempPath(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / ("qe_console_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutI32(std::vector<unsigned char>& b, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

void PutF32(std::vector<unsigned char>& b, float f) {
  std::int32_t bits;
  std::memcpy(&bits, &f, sizeof(bits));
  PutI32(b, bits);
}

TEST(CEngineConsoleTest, PagesIgnoreCaseAndNumberInOrder) {
  CEngineConsole console;
  ASSERT_EQ(console.GetPageCount(), 1u);
  CEngineConsolePage* first = console.GetPages()[0];
  EXPECT_STREQ(first->GetName(), "Console");
  EXPECT_EQ(console.GetCurrentPage(), first);

  CEngineConsole::PageScope same = console.FindOrAddPage("console", 0);
  EXPECT_EQ(same.m_Page, first);
  EXPECT_EQ(console.GetPageCount(), 1u);

  CEngineConsole::PageScope a = console.FindOrAddPage("Render", 15);
  CEngineConsole::PageScope b = console.FindOrAddPage("Physics", 1);
  EXPECT_EQ(a.m_Page->GetIndex(), 1u);
  EXPECT_EQ(b.m_Page->GetIndex(), 2u);
  EXPECT_EQ(b.m_Previous, a.m_Page);
  EXPECT_EQ(console.FindPage("RENDER"), a.m_Page);
  EXPECT_EQ(console.FindPage("Missing"), nullptr);

  console.SetCurrentPage(&b.m_Previous);
  EXPECT_EQ(console.GetCurrentPage(), a.m_Page);
  CEngineConsolePage* none = nullptr;
  console.SetCurrentPage(&none);
  EXPECT_EQ(console.GetCurrentPage(), a.m_Page);
}

TEST(CEngineConsoleTest, FindVariableIsCaseSensitive) {
  CEngineConsole* console = CEngineConsole::Instance();
  CEngineConsole::PageScope scope = console->FindOrAddPage("ConsoleTest.Find", 0);
  CVariable v("r_FindMe", EVariable_Int, "1");
  console->SetCurrentPage(&scope.m_Previous);
  EXPECT_EQ(console->FindVariable("r_FindMe"), &v);
  EXPECT_EQ(console->FindVariable("r_findme"), nullptr);
  EXPECT_EQ(console->FindVariable("ConsoleTest.Find", "r_FindMe"), &v);
  EXPECT_EQ(console->FindVariable("consoletest.find", "r_FindMe"), nullptr);
}

TEST(CEngineConsoleTest, SetRowsNeedsAFontAndFourRows) {
  CEngineConsole console;
  console.SetRows(10);  // no renderer: ignored
  EXPECT_EQ(console.GetRows(), CEngineConsole::kDefaultRows);

  CTTFMapInfo font(12, 1.5f);
  ScopedConsoleRenderer renderer(&font);
  console.SetRows(3);
  EXPECT_EQ(console.GetRows(), CEngineConsole::kDefaultRows);
  console.SetRows(4);
  EXPECT_EQ(console.GetRows(), 4u);
  EXPECT_EQ(console.GetHeight(), 4 * 18 + 1);
}

TEST(CEngineConsoleTest, InitializeWithoutFontDoesNothing) {
  CEngineConsole console;
  ScopedConsoleRenderer renderer(nullptr);
  console.Initialize();
  EXPECT_EQ(console.GetHeight(), 0);
}

TEST(CEngineConsoleTest, SettingsFileIsReadOrDefaultsKept) {
  std::vector<unsigned char> good;
  for (std::int32_t v : {4, 1, 0, 30, 3}) PutI32(good, v);
  PutF32(good, 10.0f);
  PutF32(good, 20.5f);
  PutI32(good, 5);
  ASSERT_EQ(good.size(), 32u);
  const std::string path = ConsoleTempPath("EngineConsoleSettings.dat");

  WriteBytes(path, good);
  CEngineConsole console;
  EXPECT_TRUE(console.LoadSettings(path.c_str()));
  const CEngineConsole::SFpsSettings& s = console.GetFpsSettings();
  EXPECT_EQ(s.m_Level, 4);
  EXPECT_EQ(s.m_Type, 1);
  EXPECT_EQ(s.m_Mode, 0);
  EXPECT_EQ(s.m_Samples, 30);
  EXPECT_EQ(s.m_Precision, 3);
  EXPECT_FLOAT_EQ(s.m_PosY, 20.5f);
  EXPECT_EQ(s.m_ScaleStep, 5);

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  std::vector<unsigned char> outOfRange = good;
  outOfRange[0] = 9;  // FPS level 9
  const Case bad[] = {{"short", std::vector<unsigned char>(good.begin(), good.begin() + 20)},
                      {"out_of_range", outOfRange}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.bytes);
    CEngineConsole fresh;
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(fresh.LoadSettings(path.c_str()));
    EXPECT_EQ(fresh.GetFpsSettings().m_Level, 0);
    EXPECT_EQ(fresh.GetFpsSettings().m_Type, 3);
    EXPECT_EQ(fresh.GetFpsSettings().m_Samples, 10);
  }
  CEngineConsole missing;
  EXPECT_FALSE(missing.LoadSettings(ConsoleTempPath("absent.dat").c_str()));
}

TEST(CEngineConsoleTest, CounterDefinitionsKeepWellFormedCalls) {
  const std::string path = ConsoleTempPath("EngineConsoleCounters.scr");
  {
    std::ofstream out(path, std::ios::trunc);
    out << "counter(\"Draw calls\", 1, 2.5)\n"
           "counter(\"Too few\", 1)\n"
           "counter(7, 1, 2)\n"
           "other(\"x\", 1, 2)\n"
           "counter(\"Z\xC3\xA9ro\", 3.0, 4)\n";
  }
  CEngineConsole console;
  ASSERT_TRUE(console.LoadCounterDefinitions(path.c_str()));
  const auto& defs = console.GetCounterDefinitions();
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_STREQ(defs[0].m_Name.c_str(), "Draw calls");
  EXPECT_FLOAT_EQ(defs[0].m_First, 1.0f);
  EXPECT_FLOAT_EQ(defs[0].m_Second, 2.5f);
  EXPECT_EQ(std::u16string(defs[1].m_WideName.c_str()), u"Z\u00e9ro");

  EXPECT_FALSE(console.LoadCounterDefinitions(ConsoleTempPath("absent.scr").c_str()));
  EXPECT_EQ(console.GetCounterDefinitions().size(), 2u);
}

TEST(CEngineConsoleTest, TextEntriesAndMessages) {
  CEngineConsole console;
  const kvl::string_base<wchar16> key(u"key");
  EXPECT_EQ(console.GetTextEntryValue(key), 0);
  console.SetTextEntry(key, 5, 6, 7, true, kvl::string_base<wchar16>(u"t"));
  console.SetTextEntry(key, 8, 0, 0, false, kvl::string_base<wchar16>(u"u"));
  EXPECT_EQ(console.GetTextEntryValue(key), 8);

  console.ShowMessage("hello", 3);
  EXPECT_STREQ(console.GetMessageText().c_str(), "hello");
  EXPECT_EQ(console.GetMessageValue(), 3u);
  console.QueueKeyEvent(28, 1, 2);
  ASSERT_EQ(console.GetKeyEvents().size(), 1u);
  EXPECT_EQ(console.GetKeyEvents()[0].m_Code, 28);

  EXPECT_TRUE(console.IsClosed());
  console.Open();
  console.Suspend();
  EXPECT_TRUE(console.IsClosed());
}

TEST(CEngineConsoleTest, DeletedPageLeavesItsVariablesAlive) {
  CEngineConsole* console = CEngineConsole::Instance();
  CEngineConsolePage* previous = console->GetCurrentPage();
  CEngineConsolePage* page = new CEngineConsolePage("ConsoleTest.Detach", 99, 0);
  console->SetCurrentPage(&page);
  CVariable v("Detach", EVariable_Int, "6");
  console->SetCurrentPage(&previous);
  ASSERT_EQ(v.GetPage(), page);
  ASSERT_TRUE(console->IsInVariableSet(&v));

  delete page;
  EXPECT_EQ(v.GetPage(), nullptr);
  EXPECT_FALSE(console->IsInVariableSet(&v));
  EXPECT_EQ(static_cast<const int&>(v), 6);
}

}  // namespace
