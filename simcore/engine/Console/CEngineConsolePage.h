#pragma once
// A console page: its variables (all, and those shown), its graphs and its items.
#include <cstdint>
#include <vector>

#include "simcore/engine/Console/IEngineConsolePage.h"

class CVariable;
struct ConsoleGraph;

class CEngineConsolePage : public IEngineConsolePage {
 public:
  // The 16 graph colours, used in turn by position on the page.
  static const std::uint32_t kGraphPalette[16];

  // name is cut to 127 characters.
  CEngineConsolePage(const char* name, std::uint32_t index, std::uint32_t displayValue);
  // Unlinks the variables still listed (they stay alive with no page) and drops them from the
  // console's variable set.
  ~CEngineConsolePage() override;
  CEngineConsolePage(const CEngineConsolePage&) = delete;
  CEngineConsolePage& operator=(const CEngineConsolePage&) = delete;

  void AddItem(void* item) override;

  const char* GetName() const { return m_Name; }
  std::uint32_t GetIndex() const { return m_Index; }
  std::uint32_t GetDisplayValue() const { return m_DisplayValue; }

  // Appends the graph unless listed, then recolours every graph by position.
  void AddGraph(ConsoleGraph* graph);
  // Removes the graph if listed, then recolours.
  void RemoveGraph(ConsoleGraph* graph);
  const std::vector<ConsoleGraph*>& GetGraphs() const { return m_Graphs; }

  bool HasVariable(const CVariable* variable) const;
  void AddVariable(CVariable* variable, bool shown);
  void RemoveVariable(CVariable* variable);
  const std::vector<CVariable*>& GetVariables() const { return m_Variables; }
  const std::vector<CVariable*>& GetShownVariables() const { return m_ShownVariables; }

 private:
  void RecolorGraphs();

  std::vector<ConsoleGraph*> m_Graphs;
  std::vector<void*> m_Items;
  char m_Name[128];
  std::uint32_t m_Index;
  std::vector<CVariable*> m_Variables;
  std::vector<CVariable*> m_ShownVariables;
  std::uint32_t m_DisplayValue;
  std::uint64_t m_Value64 = 0;
};
