#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Console/CVariable.h"
#include "tests/support/ExpectLog.h"

namespace {

struct CommandCall {
  int count = -1;
  std::vector<std::string> texts;
  std::vector<EVariable> kinds;
  void* user = nullptr;
  int ownershipDepth = 0;
};
CommandCall g_LastCall;
ECommandError g_NextResult = ECommandError_Ok;

class CommandLineTestRenderer : public CRenderer {
 public:
  void AcquireOwnership(const char* requester) override {
    ++m_Depth;
    CRenderer::AcquireOwnership(requester);
  }
  void ReleaseOwnership() override {
    --m_Depth;
    CRenderer::ReleaseOwnership();
  }
  int m_Depth = 0;
};
CommandLineTestRenderer* g_CommandLineRenderer = nullptr;

ECommandError RecordCommand(CParamList& params) {
  g_LastCall = CommandCall{};
  g_LastCall.count = params.Count();
  for (CParamList::Node* n = params.First(); n; n = n->m_Next) {
    g_LastCall.texts.emplace_back(n->m_Param.m_Text);
    g_LastCall.kinds.push_back(n->m_Param.m_Type);
  }
  g_LastCall.user = params.UserData();
  g_LastCall.ownershipDepth = g_CommandLineRenderer ? g_CommandLineRenderer->m_Depth : -1;
  return g_NextResult;
}

ECommandError RecordOther(CParamList& params) { return RecordCommand(params); }

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Console = CEngineConsole::Instance();
    m_Previous = g_pRenderer;
    g_CommandLineRenderer = &m_Renderer;
    g_pRenderer = &m_Renderer;
    const SCommandParam twoStrings[] = {SCommandParam(EVariable_String, ""), SCommandParam(EVariable_String, "")};
    m_Console->RegisterCommand(RecordCommand, "cl_two", twoStrings, 2, "two texts", ParamHelpCallbackDefault,
                               &m_UserData);
    SCommandParam typed[] = {SCommandParam(EVariable_Int, "1"), SCommandParam(EVariable_Float, "-1")};
    typed[0].m_Label = "count";
    m_Console->RegisterCommand(RecordOther, "cl_typed", typed, 2, "", ParamHelpCallbackDefault, nullptr);
    m_Scope = m_Console->FindOrAddPage("CommandLineTest", 0);
    g_NextResult = ECommandError_Ok;
    g_LastCall = CommandCall{};
    m_Console->ClearOutput();
  }
  void TearDown() override {
    m_Console->SetCurrentPage(&m_Scope.m_Previous);
    m_Console->UnregisterCommand(RecordCommand);
    m_Console->UnregisterCommand(RecordOther);
    g_pRenderer = m_Previous;
    g_CommandLineRenderer = nullptr;
  }
  std::vector<std::string> Output() const { return m_Console->GetOutput(); }

  CEngineConsole* m_Console = nullptr;
  CEngineConsole::PageScope m_Scope{};
  CommandLineTestRenderer m_Renderer;
  CRenderer* m_Previous = nullptr;
  int m_UserData = 0;
};

TEST_F(CommandLineTest, QuotedTextKeepsItsSeparators) {
  struct Case {
    const char* line;
    std::vector<std::string> want;
  };
  const Case cases[] = {{"cl_two \"a b\",word", {"a b", "word"}},
                        {"cl_two 'x, y' z", {"x, y", "z"}},
                        {"cl_two mid\"q\" tail", {"mid\"q\"", "tail"}},
                        {"  cl_two ,, one\r two  ", {"one", "two"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(m_Console->ExecuteLine(c.line));
    EXPECT_EQ(g_LastCall.texts, c.want);
    EXPECT_EQ(g_LastCall.user, &m_UserData);
    EXPECT_EQ(g_LastCall.ownershipDepth, 1);
  }
  EXPECT_EQ(m_Renderer.m_Depth, 0);
}

TEST_F(CommandLineTest, ParametersTakeTheDeclaredKinds) {
  EXPECT_TRUE(m_Console->ExecuteLine("cl_typed 3 2.5"));
  ASSERT_EQ(g_LastCall.count, 2);
  EXPECT_EQ(g_LastCall.kinds[0], EVariable_Int);
  EXPECT_EQ(g_LastCall.kinds[1], EVariable_Float);
}

TEST_F(CommandLineTest, LongTokenIsCutTo255Characters) {
  const std::string line = "cl_two " + std::string(300, 'x') + " y";
  EXPECT_TRUE(m_Console->ExecuteLine(line.c_str()));
  EXPECT_EQ(g_LastCall.texts[0].size(), 255u);
}

TEST_F(CommandLineTest, EmptyLinesAreHandled) {
  EXPECT_TRUE(m_Console->ExecuteLine(""));
  EXPECT_TRUE(m_Console->ExecuteLine(" ,\r, "));
  EXPECT_TRUE(Output().empty());
  EXPECT_EQ(g_LastCall.count, -1);
}

TEST_F(CommandLineTest, ParameterCountErrors) {
  EXPECT_FALSE(m_Console->ExecuteLine("cl_two a b c"));
  EXPECT_EQ(g_LastCall.count, -1);
  EXPECT_TRUE(m_Console->ExecuteLine("cl_typed 1"));
  EXPECT_EQ(g_LastCall.count, -1);
  const std::vector<std::string> want = {"ERROR: too many parameters for command \"cl_two\"!",
                                         "ERROR: Not enough paramaters for command \"cl_typed\"!",
                                         "USAGE: cl_typed count:<int> <float>"};
  EXPECT_EQ(Output(), want);
}

TEST_F(CommandLineTest, InvalidParameterPrintsUsage) {
  g_NextResult = ECommandError_InvalidParameter;
  EXPECT_TRUE(m_Console->ExecuteLine("cl_two a b"));
  const std::vector<std::string> want = {"ERROR: invalid parameter for command \"cl_two\"!",
                                         "USAGE: cl_two <string> <string>     INFO: two texts"};
  EXPECT_EQ(Output(), want);
  m_Console->ClearOutput();
  g_NextResult = ECommandError_TooFewParameters;
  EXPECT_TRUE(m_Console->ExecuteLine("cl_two a b"));
  EXPECT_TRUE(Output().empty());
}

TEST_F(CommandLineTest, UnknownNameAndCaseSensitiveCommands) {
  EXPECT_FALSE(m_Console->ExecuteLine("CL_TWO a b"));
  EXPECT_EQ(Output(), std::vector<std::string>{"Unknown command \"CL_TWO\""});
}

TEST_F(CommandLineTest, VariablesAreSetAndPrinted) {
  CVariable i("cl_int", EVariable_Int, "2");
  CVariable f("cl_float", EVariable_Float, "1.5");
  CVariable s("cl_text", EVariable_String, "abc");
  CVariable l("cl_long", EVariable_Long, "0");
  EXPECT_TRUE(m_Console->ExecuteLine("cl_int 0x1F 99"));
  EXPECT_EQ(static_cast<const int&>(i), 31);
  EXPECT_TRUE(m_Console->ExecuteLine("cl_int 010"));
  EXPECT_EQ(static_cast<const int&>(i), 8);
  EXPECT_TRUE(m_Console->ExecuteLine("cl_float 0.25"));
  EXPECT_TRUE(m_Console->ExecuteLine("cl_text \"two words\""));
  EXPECT_STREQ(static_cast<const char*>(s), "\"two words\"");
  EXPECT_TRUE(m_Console->ExecuteLine("cl_long 123456789012"));
  EXPECT_TRUE(m_Console->ExecuteLine("cl_int"));
  const std::vector<std::string> want = {
      "Variable value: 31 (default: 2)",        "Variable value: 8 (default: 2)",
      "Variable value: 0.250000 (default: 1.5)", "Variable value: \"two words\" (default: abc)",
      "Variable value: 123456789012 (default: 0)", "Variable value: 8 (default: 2)"};
  EXPECT_EQ(Output(), want);
}

TEST_F(CommandLineTest, ValueLockBlocksDefaultsButNotTheConsole) {
  m_Console->SetValueLock(true);
  CVariable v("cl_locked", EVariable_Int, "5");
  EXPECT_FALSE(static_cast<bool>(v));
  EXPECT_TRUE(m_Console->ExecuteLine("cl_locked 7"));
  EXPECT_TRUE(m_Console->GetValueLock());
  m_Console->SetValueLock(false);
  EXPECT_EQ(static_cast<const int&>(v), 7);
}

TEST_F(CommandLineTest, BoundVariablesCannotBeSet) {
  int storage = 3;
  CVariable v("cl_bound", EVariable_Int, &storage);
  EXPECT_FALSE(m_Console->ExecuteLine("cl_bound 9"));
  EXPECT_EQ(storage, 3);
  EXPECT_TRUE(Output().empty());
}

TEST_F(CommandLineTest, UsageAndHelp) {
  CVariable shown("cl_shown", EVariable_Float, "0", true);
  CVariable hidden("cl_hidden", EVariable_Int, "0", false);
  EXPECT_TRUE(m_Console->PrintUsage("cl_typed"));
  EXPECT_TRUE(m_Console->PrintUsage("cl_shown"));
  EXPECT_FALSE(m_Console->PrintUsage("cl_nothing"));
  EXPECT_EQ(Output(), (std::vector<std::string>{"USAGE: cl_typed count:<int> <float>", "USAGE: cl_shown float"}));

  m_Console->ClearOutput();
  m_Console->PrintHelp();
  const std::vector<std::string> out = Output();
  auto has = [&](const std::string& line) {
    for (const std::string& o : out)
      if (o == line) return true;
    return false;
  };
  EXPECT_TRUE(has("  cl_two STRING STRING |two texts"));
  EXPECT_TRUE(has("  cl_typed INT FLOAT |"));
  EXPECT_TRUE(has("PAGE CommandLineTest"));
  EXPECT_TRUE(has("  cl_hidden "));
  EXPECT_FALSE(has("  cl_shown "));
}

TEST_F(CommandLineTest, RegistrationRejectsBadRecords) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 3);
  EXPECT_FALSE(m_Console->RegisterCommand(nullptr, "x", nullptr, 0, "", nullptr, nullptr));
  EXPECT_FALSE(m_Console->RegisterCommand(RecordCommand, "", nullptr, 0, "", nullptr, nullptr));
  EXPECT_FALSE(m_Console->RegisterCommand(RecordCommand, "x", nullptr, 2, "", nullptr, nullptr));
  EXPECT_FALSE(m_Console->UnregisterCommand(+[](CParamList&) { return ECommandError_Ok; }));
}

}  // namespace
