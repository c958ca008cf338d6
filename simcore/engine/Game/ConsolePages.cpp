#include "simcore/engine/Game/ConsolePages.h"

#include <mutex>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/ConsoleProfiler.h"

namespace {

constexpr const char* kCallsPageName = "CBS: Component System Calls";
// One variable per stored call kind, in kind order (cbs::Call::TYPE 0 to 4). The dispatch
// never writes them: they are the page's slots for whoever samples the counts.
constexpr const char* kCallsPageKinds[] = {"OnFrame", "OnFrameEditor", "OnPostUpdate", "OnPostUpdateEditor",
                                           "OnSync"};
constexpr int kCallsPageKindCount = sizeof(kCallsPageKinds) / sizeof(kCallsPageKinds[0]);

struct CallsPageHold {
  std::mutex lock;
  ConsoleProfiler::Entry* entry = nullptr;
  CVariable* variables[kCallsPageKindCount] = {};
};

CallsPageHold& CallsPage() {
  static CallsPageHold hold;
  return hold;
}

}  // namespace

void RegisterConsolePages() {
  CEngineConsole* console = CEngineConsole::Instance();
  // The page's own variables and commands register with their subsystems later.
  const CEngineConsole::PageScope scope = console->FindOrAddPage("Simulation", 0);
  console->SetCurrentPage(&scope.m_Previous);
  RegisterComponentSystemCallsPage();
}

void RegisterComponentSystemCallsPage() {
  CallsPageHold& hold = CallsPage();
  std::lock_guard<std::mutex> lock(hold.lock);
  if (hold.entry) return;
  hold.entry = ConsoleProfiler::AcquireEntry(kCallsPageName, "Frame", ConsoleProfiler::kModeGraphFrameAverage);
  for (int i = 0; i < kCallsPageKindCount; ++i)
    hold.variables[i] = ConsoleProfiler::AcquireVariable(EVariable_Float, kCallsPageKinds[i], "0", kCallsPageName);
}

void ReleaseComponentSystemCallsPage() {
  CallsPageHold& hold = CallsPage();
  std::lock_guard<std::mutex> lock(hold.lock);
  for (CVariable*& variable : hold.variables) {
    ConsoleProfiler::ReleaseVariable(variable);
    variable = nullptr;
  }
  ConsoleProfiler::ReleaseEntry(hold.entry);
  hold.entry = nullptr;
}
