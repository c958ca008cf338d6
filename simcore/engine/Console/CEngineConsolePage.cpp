#include "simcore/engine/Console/CEngineConsolePage.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CVariable.h"
#include "simcore/engine/Console/ConsoleGraph.h"

const std::uint32_t CEngineConsolePage::kGraphPalette[16] = {
    0xffff2020, 0xff20ff20, 0xff4040ff, 0xffffff20, 0xffff20ff, 0xff20ffff, 0xff909090, 0xffff8000,
    0xff00ff80, 0xff8000ff, 0xffff0080, 0xffd0ffd0, 0xffff0080, 0xff80ff00, 0xff0080ff, 0xffff8000};

const char* EPlatform::ToStr(TYPE platform) {
  static const char* const kNames[COUNT] = {"PC32", "PC", "Orbis", "Prospero", "XboxOne", "Scarlett"};
  return platform >= 0 && platform < COUNT ? kNames[platform] : "";
}

CEngineConsolePage::CEngineConsolePage(const char* name, std::uint32_t index, std::uint32_t displayValue)
    : m_Index(index), m_DisplayValue(displayValue) {
  std::snprintf(m_Name, sizeof(m_Name), "%s", name ? name : "");
}

CEngineConsolePage::~CEngineConsolePage() {
  CEngineConsole* console = CEngineConsole::Instance();
  std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
  // Variables outlive the page (their owners embed them): they only lose their page.
  const std::vector<CVariable*> listed = m_Variables;
  for (CVariable* variable : listed) {
    if (variable->IsPureVariable() && variable->GetPage() == this) variable->DetachFromPage();
    console->RemoveFromVariableSet(variable);
  }
  m_Variables.clear();
  m_ShownVariables.clear();
}

void CEngineConsolePage::AddItem(void* item) {
  if (std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end()) m_Items.push_back(item);
}

void CEngineConsolePage::RecolorGraphs() {
  for (std::size_t i = 0; i < m_Graphs.size(); ++i) m_Graphs[i]->m_Color = kGraphPalette[i % 16];
}

void CEngineConsolePage::AddGraph(ConsoleGraph* graph) {
  if (std::find(m_Graphs.begin(), m_Graphs.end(), graph) == m_Graphs.end()) m_Graphs.push_back(graph);
  RecolorGraphs();
}

void CEngineConsolePage::RemoveGraph(ConsoleGraph* graph) {
  m_Graphs.erase(std::remove(m_Graphs.begin(), m_Graphs.end(), graph), m_Graphs.end());
  RecolorGraphs();
}

bool CEngineConsolePage::HasVariable(const CVariable* variable) const {
  return std::find(m_Variables.begin(), m_Variables.end(), variable) != m_Variables.end();
}

void CEngineConsolePage::AddVariable(CVariable* variable, bool shown) {
  m_Variables.push_back(variable);
  if (shown) m_ShownVariables.push_back(variable);
}

void CEngineConsolePage::RemoveVariable(CVariable* variable) {
  m_ShownVariables.erase(std::remove(m_ShownVariables.begin(), m_ShownVariables.end(), variable),
                         m_ShownVariables.end());
  m_Variables.erase(std::remove(m_Variables.begin(), m_Variables.end(), variable), m_Variables.end());
}
