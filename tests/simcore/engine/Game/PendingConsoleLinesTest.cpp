#include "simcore/engine/Game/PendingConsoleLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Console/CVariable.h"
#include "tests/support/ExpectLog.h"

namespace {

std::vector<std::string> g_PendingCommandTexts;

ECommandError PendingRecordCommand(CParamList& params) {
  g_PendingCommandTexts.emplace_back(params.Text(0) ? params.Text(0) : "");
  return ECommandError_Ok;
}

void PendingScriptConsole(void* user, const char* line) {
  static_cast<std::vector<std::string>*>(user)->emplace_back(line);
}

TEST(PendingConsoleLinesTest, LinesRunByTheirFirstCharacter) {
  CEngineConsole* console = CEngineConsole::Instance();
  const SCommandParam param(EVariable_String, "");
  console->RegisterCommand(PendingRecordCommand, "pending_cmd", &param, 1, "", ParamHelpCallbackDefault, nullptr);
  CEngineConsole::PageScope scope = console->FindOrAddPage("PendingConsoleLinesTest", 0);
  CVariable speed("pending_speed", EVariable_Float, "1.0");

  CPendingConsoleLines lines;
  lines.Add(".pending_cmd first");
  lines.Add("/chat stays");
  lines.Add("script line");
  lines.Add(".pending_speed 2.5");
  lines.Add(".pending_cmd second");
  std::vector<std::string> scriptLines;
  {
    // A "/" line has no consumer: it is dropped once, not kept for every later tick.
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    lines.RunQueued(*console, PendingScriptConsole, &scriptLines);
  }

  EXPECT_EQ(g_PendingCommandTexts, (std::vector<std::string>{"first", "second"}));
  EXPECT_FLOAT_EQ(static_cast<const float&>(speed), 2.5f);
  EXPECT_EQ(scriptLines, std::vector<std::string>{"script line"});
  EXPECT_EQ(lines.Size(), 0u);

  lines.Add(".pending_cmd third");
  lines.SetPaused(true);
  lines.RunQueued(*console, PendingScriptConsole, &scriptLines);
  EXPECT_EQ(g_PendingCommandTexts.size(), 2u);
  lines.SetPaused(false);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 0);
    lines.RunQueued(*console, PendingScriptConsole, &scriptLines);
  }
  EXPECT_EQ(g_PendingCommandTexts.back(), "third");
  EXPECT_EQ(lines.Size(), 0u);

  lines.Add("no script console");
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    lines.RunQueued(*console, nullptr, nullptr);
  }
  console->SetCurrentPage(&scope.m_Previous);
  console->UnregisterCommand(PendingRecordCommand);
}

}  // namespace
