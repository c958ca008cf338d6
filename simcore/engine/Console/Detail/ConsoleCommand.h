#pragma once
// The console's record of one registered command.
#include <string>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"

struct CEngineConsole::SCommand {
  std::vector<SCommandParam> m_Params;  // declared, in order
  void* m_UserData = nullptr;
  char m_Name[CEngineConsole::kMaxCommandName + 1] = {};
  FConsoleCommand m_Callback = nullptr;
  std::string m_Help;  // copied: callers may pass temporary text
  FParamHelpCallback m_HelpCallback = nullptr;
};
