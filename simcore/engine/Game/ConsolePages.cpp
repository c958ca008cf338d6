#include "simcore/engine/Game/ConsolePages.h"

#include "simcore/engine/Console/CEngineConsole.h"

void RegisterConsolePages() {
  CEngineConsole* console = CEngineConsole::Instance();
  // The page's own variables and commands register with their subsystems later.
  const CEngineConsole::PageScope scope = console->FindOrAddPage("Simulation", 0);
  console->SetCurrentPage(&scope.m_Previous);
}
