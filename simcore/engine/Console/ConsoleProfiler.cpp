#include "simcore/engine/Console/ConsoleProfiler.h"

#include <cstring>
#include <mutex>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CVariable.h"

namespace {

std::unique_ptr<ConsoleProfiler> g_ConsoleProfiler;

bool ProfilerIsGraphMode(int mode) {
  return mode >= ConsoleProfiler::kModeGraphFrameAverage && mode <= ConsoleProfiler::kModeGraphLast;
}

const char* ProfilerText(const char* text) { return text ? text : ""; }

}  // namespace

// --- Section: entries

ConsoleProfiler::Entry::Entry(const char* pageName, const char* entryName, int mode)
    : m_Mode(mode),
      m_CreationMode(mode),
      m_Name(ProfilerText(entryName)),
      m_PageName(ProfilerText(pageName)),
      m_Variable(std::make_unique<CVariable>()) {
  m_Graph.m_Source = m_Variable.get();
  for (float& threshold : m_WarningThresholds) threshold = -1.0f;
}

ConsoleProfiler::Entry::~Entry() {
  // The page must not keep drawing a graph that is gone.
  if (CEngineConsolePage* page = CEngineConsole::Instance()->FindPage(m_PageName.c_str())) page->RemoveGraph(&m_Graph);
  m_Variable->Destroy();
}

void ConsoleProfiler::Entry::SetMode(int mode) {
  if (mode == kModePageDefault) mode = m_CreationMode;
  m_Mode = mode;
  CEngineConsolePage* page = CEngineConsole::Instance()->FindPage(m_PageName.c_str());
  if (ProfilerIsGraphMode(mode)) {
    if (page) page->AddGraph(&m_Graph);
    m_Graph.m_History.resize(ConsoleGraph::kPoints, 0.0f);
  } else {
    if (page) page->RemoveGraph(&m_Graph);
    m_Graph.m_History.clear();
  }
  m_Graph.m_WriteCursor = 0;
}

ConsoleProfiler* ConsoleProfiler::Create() {
  if (!g_ConsoleProfiler) g_ConsoleProfiler = std::make_unique<ConsoleProfiler>();
  return g_ConsoleProfiler.get();
}

ConsoleProfiler* ConsoleProfiler::Get() { return g_ConsoleProfiler.get(); }

ConsoleProfiler::~ConsoleProfiler() {
  CEngineConsole* console = CEngineConsole::Instance();
  std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
  m_Entries.clear();
}

ConsoleProfiler::Entry* ConsoleProfiler::AcquireEntry(const char* pageName, const char* entryName, int mode) {
  CEngineConsole* console = CEngineConsole::Instance();
  std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
  if (Entry* found = FindEntry(pageName, entryName)) {
    ++found->m_RefCount;
    return found;
  }
  if (mode == kModePageDefault) {
    const CEngineConsolePage* current = console->GetCurrentPage();
    mode = current ? static_cast<int>(current->GetDisplayValue()) : 0;
  }
  ConsoleProfiler* profiler = Create();
  profiler->m_Entries.push_back(std::make_unique<Entry>(pageName, entryName, mode));
  Entry* entry = profiler->m_Entries.back().get();
  const CEngineConsole::PageScope scope = console->FindOrAddPage(entry->m_PageName.c_str(), 0);
  entry->SetMode(mode);
  if (scope.m_Page) entry->m_Variable->Init(entry->m_Name.c_str(), EVariable_String, "null", true);
  console->SetCurrentPage(&scope.m_Previous);
  return entry;
}

ConsoleProfiler::Entry* ConsoleProfiler::FindEntry(const char* pageName, const char* entryName) {
  ConsoleProfiler* profiler = Get();
  if (!profiler || !entryName) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(CEngineConsole::Instance()->GetPageLock());
  const bool anyPage = !pageName || !*pageName;
  for (const std::unique_ptr<Entry>& entry : profiler->m_Entries) {
    if (entry->m_Name != entryName) continue;
    if (anyPage || entry->m_PageName == pageName) return entry.get();
  }
  return nullptr;
}

void ConsoleProfiler::ReleaseEntry(Entry* entry) {
  ConsoleProfiler* profiler = Get();
  if (!entry || !profiler) return;
  std::lock_guard<std::recursive_mutex> lock(CEngineConsole::Instance()->GetPageLock());
  if (--entry->m_RefCount > 0) return;
  profiler->m_Entries.remove_if([entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
}

// --- Section: shared page variables

CVariable* ConsoleProfiler::AcquireVariable(EVariable kind, const char* name, const char* defaultText,
                                            const char* pageName) {
  if (!name || !pageName) return nullptr;
  CEngineConsole* console = CEngineConsole::Instance();
  std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
  if (CVariable* found = console->FindVariable(pageName, name)) {
    if (found->m_ShareCount >= 0) ++found->m_ShareCount;
    return found;
  }
  auto* variable = new CVariable();
  variable->m_ShareCount = 1;
  const CEngineConsole::PageScope scope = console->FindOrAddPage(pageName, 0);
  variable->Init(name, kind, ProfilerText(defaultText), true);
  console->SetCurrentPage(&scope.m_Previous);
  return variable;
}

void ConsoleProfiler::ReleaseVariable(CVariable* variable) {
  if (!variable) return;
  CEngineConsole* console = CEngineConsole::Instance();
  std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
  // A variable the console no longer lists was released already (or embedded elsewhere).
  if (!console->IsInVariableSet(variable) || variable->m_ShareCount < 0) return;
  if (variable->m_ShareCount-- > 1) return;
  variable->Destroy();
  delete variable;
}
