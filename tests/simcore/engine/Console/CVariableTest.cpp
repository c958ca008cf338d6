#include "simcore/engine/Console/CVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CVariableAlias.h"
#include "simcore/engine/Console/CVariableEditor.h"
#include "simcore/engine/Console/ConsoleGraph.h"

namespace {

// Each test registers its variables on a page of its own.
class CVariableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = std::string("VarTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_Scope = CEngineConsole::Instance()->FindOrAddPage(name.c_str(), 0);
  }
  void TearDown() override { CEngineConsole::Instance()->SetCurrentPage(&m_Scope.m_Previous); }

  CEngineConsolePage* Page() const { return m_Scope.m_Page; }
  CEngineConsole::PageScope m_Scope{};
};

std::string Printed(const CVariable& v, const char* untouched = "untouched") {
  wchar16 buffer[64];
  std::size_t i = 0;
  for (; untouched[i]; ++i) buffer[i] = static_cast<wchar16>(untouched[i]);
  buffer[i] = 0;
  v.Print(buffer, 64);
  std::string out;
  for (const wchar16* c = buffer; *c; ++c) out.push_back(static_cast<char>(*c));
  return out;
}

TEST_F(CVariableTest, LongNameIsCutTo31Characters) {
  CVariable v("abcdefghijklmnopqrstuvwxyz0123456789ABCD", EVariable_Int, "0");
  EXPECT_STREQ(v.GetName(), "abcdefghijklmnopqrstuvwxyz01234");
}

TEST_F(CVariableTest, DefaultTextParsesByKind) {
  struct Case {
    const char* name;
    EVariable kind;
    const char* text;
    double want;
  };
  const Case cases[] = {{"hex", EVariable_Int, "0x1F", 31},    {"octal", EVariable_Int, "010", 8},
                        {"negative", EVariable_Int, "-7", -7}, {"float", EVariable_Float, "2.5", 2.5},
                        {"not_a_number", EVariable_Float, "abc", 0}, {"long", EVariable_Long, "-9000000000", -9e9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVariable v(c.name, c.kind, c.text);
    const double got = c.kind == EVariable_Int     ? static_cast<const int&>(v)
                       : c.kind == EVariable_Float ? static_cast<const float&>(v)
                                                   : static_cast<double>(static_cast<const long long&>(v));
    EXPECT_DOUBLE_EQ(got, c.want);
  }
}

TEST_F(CVariableTest, LongTextThatIsNotANumberKeepsTheValue) {
  CVariable v("L", EVariable_Long, "12");
  CVariable::ParseValueText(EVariable_Long, *v.Value(), "x5");
  EXPECT_EQ(static_cast<const long long&>(v), 12);
}

TEST_F(CVariableTest, PrintIntDisplayModes) {
  struct Case {
    CVariable::EDisplay mode;
    int value;
    const char* want;
  };
  const Case cases[] = {{CVariable::Display_Default, 1234567, "N: 1'234'567"},
                        {CVariable::Display_Default, -1000, "N: -1'000"},
                        {CVariable::Display_Default, 999, "N: 999"},
                        {CVariable::Display_Bytes, 10239, "N: 10239"},
                        {CVariable::Display_Bytes, 10240, "N: 10.0kB"},
                        {CVariable::Display_Bytes, 1048576, "N: 1.0MB"},
                        {CVariable::Display_Thousands, 999, "N: 999"},
                        {CVariable::Display_Thousands, 1000, "N: 1,000"},
                        {CVariable::Display_Thousands, 1234567, "N: 1,234,567"},
                        {CVariable::Display_Thousands, 1000000000, "N: 1,000,000,000"},
                        {CVariable::Display_Thousands, -5000, "N: -5000"},
                        {CVariable::Display_TwoDecimals, 5, "untouched"},
                        {CVariable::Display_Milli, 5, "untouched"}};
  CVariable v("N", EVariable_Int, "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    v.SetDisplayMode(c.mode);
    v = c.value;
    EXPECT_EQ(Printed(v), c.want);
  }
}

TEST_F(CVariableTest, PrintFloatStringLongAndNull) {
  CVariable f("N", EVariable_Float, "0.0123");
  f.SetDisplayMode(CVariable::Display_Milli);
  EXPECT_EQ(Printed(f), "N: 12.30");
  f.SetDisplayMode(CVariable::Display_Bytes);
  EXPECT_EQ(Printed(f), "untouched");
  f.SetDisplayMode(CVariable::Display_Thousands);
  EXPECT_EQ(Printed(f), "untouched");
  f.SetDisplayMode(CVariable::Display_TwoDecimals);
  EXPECT_EQ(Printed(f), "N: 0.01");

  CVariable s("S", EVariable_String, "text");
  s.SetDisplayMode(CVariable::Display_Bytes);
  EXPECT_EQ(Printed(s), "S: text");
  CVariable l("L", EVariable_Long, "1234567890123");
  l.SetDisplayMode(CVariable::Display_Thousands);
  EXPECT_EQ(Printed(l), "L: 1'234'567'890'123");
  CVariable none;
  EXPECT_EQ(Printed(none), "noname: <null>");
}

TEST_F(CVariableTest, PrintCutsToTheBufferSize) {
  CVariable v("Name", EVariable_String, "a long value");
  wchar16 buffer[6];
  v.Print(buffer, 6);
  EXPECT_EQ(std::u16string(buffer), u"Name:");
}

TEST_F(CVariableTest, WarningLevels) {
  struct Case {
    const char* name;
    float level;
    bool above;
    float value;
    bool want;
  };
  const Case cases[] = {{"above_equal", 100, true, 100, true},   {"above_over", 100, true, 150, true},
                        {"above_under", 100, true, 99, false},   {"below_equal", 100, false, 100, true},
                        {"below_under", 100, false, 50, true},   {"below_over", 100, false, 150, false},
                        {"no_level", -1, true, 150, false},      {"value_minus_one", -5, false, -1, false}};
  CVariable v("W", EVariable_Float, "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.SetWarningAllPlatforms(c.level, c.above);
    v = c.value;
    EXPECT_EQ(v.IsWarningLevelExceeded(), c.want);
  }
  // Only the "PC" threshold counts.
  CVariable p("P", EVariable_Int, "500");
  p.SetWarning(100, EPlatform::Orbis, true);
  EXPECT_FALSE(p.IsWarningLevelExceeded());
  p.SetWarning(100, EPlatform::PC, true);
  EXPECT_TRUE(p.IsWarningLevelExceeded());
  CVariable s("S", EVariable_String, "999");
  s.SetWarningAllPlatforms(1, true);
  EXPECT_FALSE(s.IsWarningLevelExceeded());
}

TEST_F(CVariableTest, ConcurrentIncrementsAreNotLost) {
  CVariable counter("Counter", EVariable_Int, "0");
  CVariable total("Total", EVariable_Long, "0");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        counter += 1;
        total += 2LL;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(static_cast<const int&>(counter), 80000);
  EXPECT_EQ(static_cast<const long long&>(total), 160000);
}

TEST_F(CVariableTest, StringBufferReuseAndGrowth) {
  CVariable s("S", EVariable_String, "");
  s = "abc";
  const char* first = static_cast<const char*>(s);
  s = "de";
  EXPECT_EQ(static_cast<const char*>(s), first);
  EXPECT_STREQ(static_cast<const char*>(s), "de");
  s += "fgh";
  EXPECT_NE(static_cast<const char*>(s), first);
  EXPECT_STREQ(static_cast<const char*>(s), "defgh");
  // The recorded capacity stayed 3, so a four-character text takes a new buffer.
  const char* second = static_cast<const char*>(s);
  s = "wxyz";
  EXPECT_NE(static_cast<const char*>(s), second);
  EXPECT_STREQ(static_cast<const char*>(s), "wxyz");
}

TEST_F(CVariableTest, NoStorageMeansZeroAndNoWrites) {
  CVariable v;
  v = 5;
  v += 3;
  EXPECT_EQ(static_cast<const int&>(v), 0);
  EXPECT_FALSE(static_cast<bool>(v));
  EXPECT_STREQ(static_cast<const char*>(v), "");
}

TEST_F(CVariableTest, RegistersOnTheCurrentPageOnce) {
  CVariable v("Once", EVariable_Int, "1", true);
  v.Init("Once", EVariable_Int, "2", false);
  int listed = 0;
  for (CVariable* p : Page()->GetVariables()) listed += p == &v;
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(Page()->GetShownVariables().size(), 1u);
  EXPECT_EQ(static_cast<const int&>(v), 2);
  EXPECT_TRUE(CEngineConsole::Instance()->IsInVariableSet(&v));
  v.Destroy();
  EXPECT_TRUE(Page()->GetVariables().empty());
  EXPECT_FALSE(CEngineConsole::Instance()->IsInVariableSet(&v));
  v.Destroy();  // harmless
}

TEST_F(CVariableTest, ConsolePageSendsVariablesToTheSecondPage) {
  CEngineConsole* console = CEngineConsole::Instance();
  CEngineConsolePage* consolePage = console->GetPages()[0];
  console->SetCurrentPage(&consolePage);
  CVariable v("OnSecond", EVariable_Int, "1");
  EXPECT_EQ(v.GetPage(), console->GetPages()[1]);
}

TEST_F(CVariableTest, BoundVariableReadsOwnerMemory) {
  int storage = 4;
  {
    CVariable v("Bound", EVariable_Int, &storage);
    EXPECT_STREQ(v.GetDefaultText(), "no default");
    EXPECT_TRUE(v.IsBound());
    v = 9;
    EXPECT_EQ(storage, 9);
  }
  EXPECT_EQ(storage, 9);  // the variable never released it
}

TEST_F(CVariableTest, ValueLockKeepsDefaultsOut) {
  CEngineConsole* console = CEngineConsole::Instance();
  console->SetValueLock(true);
  CVariable v("Locked", EVariable_Int, "5");
  v = 7;
  console->SetValueLock(false);
  EXPECT_EQ(static_cast<const int&>(v), 0);
  EXPECT_FALSE(static_cast<bool>(v));
}

TEST_F(CVariableTest, GraphsTakePaletteColoursByPosition) {
  CVariable a("GA", EVariable_Int, "0", true, false, true);
  CVariable b("GB", EVariable_Float, "0", true, false, true);
  CVariable s("GS", EVariable_String, "", true, false, true);
  ASSERT_TRUE(a.IsGraphEnabled());
  ASSERT_TRUE(b.IsGraphEnabled());
  EXPECT_FALSE(s.IsGraphEnabled());
  EXPECT_TRUE(a.WasGraphEnabledOnInit());
  EXPECT_EQ(a.GetGraph()->m_History.size(), 1280u);
  EXPECT_EQ(b.GetGraph()->m_Color, CEngineConsolePage::kGraphPalette[1]);
  a.EnableGraph(false);
  EXPECT_EQ(b.GetGraph()->m_Color, CEngineConsolePage::kGraphPalette[0]);
  EXPECT_EQ(Page()->GetGraphs().size(), 1u);
}

TEST_F(CVariableTest, DestroyUnbindsAliases) {
  CVariable v("Aliased", EVariable_Int, "3");
  CVariableAlias alias(&v);
  v.AddAlias(&alias);
  v.AddAlias(&alias);
  v.AddAlias(nullptr);
  v.Destroy();
  EXPECT_EQ(alias.GetTarget(), nullptr);
}

TEST_F(CVariableTest, ConsoleCreatesHeapVariables) {
  IEngineConsole* console = CEngineConsole::Instance();
  float storage = 1.5f;
  CVariable* bound = console->CreateVariable(kvl::string_base<char>("HeapBound"), EVariable_Float, &storage, true,
                                             false, false);
  CVariable* owned = console->CreateVariable(kvl::string_base<char>(""), EVariable_Int,
                                             kvl::string_base<char>("12"), false, true, false);
  ASSERT_NE(bound, nullptr);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(&static_cast<const float&>(*bound), &storage);
  EXPECT_STREQ(owned->GetName(), "");
  EXPECT_EQ(static_cast<const int&>(*owned), 12);
  EXPECT_TRUE(owned->AutoResetEnabled());
  EXPECT_EQ(Page()->GetVariables().size(), 2u);
  delete bound;
  delete owned;
  EXPECT_TRUE(Page()->GetVariables().empty());
}

TEST_F(CVariableTest, EditorReadsOnlyTheMatchingKind) {
  CVariable i("EdInt", EVariable_Int, "7");
  CVariable f("EdFloat", EVariable_Float, "0.5");
  CVariable s("EdText", EVariable_String, "abc");
  CVariable none;
  none.Init("EdNone", EVariable_String, static_cast<void*>(nullptr));
  struct Case {
    const char* name;
    CVariable* variable;
    int wantInt;
    float wantFloat;
    const char* wantText;
  };
  const Case cases[] = {{"int", &i, 7, 0.0f, ""},
                        {"float", &f, 0, 0.5f, ""},
                        {"string", &s, 0, 0.0f, "abc"},
                        {"string_without_storage", &none, 0, 0.0f, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVariableEditor* editor = CVariableEditor::CreateVariable(c.variable);
    EXPECT_EQ(editor->GetInt(), c.wantInt);
    EXPECT_FLOAT_EQ(editor->GetFloat(), c.wantFloat);
    EXPECT_STREQ(editor->GetString().c_str(), c.wantText);
    editor->Release();
  }
}

}  // namespace
