#pragma once
// CGameScriptConsole: the engine-wide game-script console, a renderer entity that draws
// itself. One instance lives from library load to unload (g_GameScriptConsole); until
// Initialize runs (once the renderer exists) it holds only its output page and defaults.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rendercore/Scene/CEntity.h"

class CGameScriptConsolePage;
class CTTFMapInfo;
class CGSObject;

class CGameScriptConsole : public CEntity {
 public:
  static constexpr int kInputCapacity = 256;
  static constexpr const char* kOutputPageName = "Game script console";

  CGameScriptConsole();
  ~CGameScriptConsole() override;
  CGameScriptConsole(const CGameScriptConsole&) = delete;
  CGameScriptConsole& operator=(const CGameScriptConsole&) = delete;

  // Frees every page; the console then has no current page until a page is added.
  void FreePages();

  int GetPageCount() const { return m_PageCount; }
  // Null after FreePages.
  const CGameScriptConsolePage* GetCurrentPage() const { return m_CurrentPage; }
  // Null for an index outside the page list.
  const CGameScriptConsolePage* GetPage(int index) const;
  const char* GetDumpPath() const { return m_DumpPath; }
  const char* GetInput() const { return m_Input; }
  bool IsHidden() const { return m_Hidden != 0; }
  int GetMode() const { return m_Mode; }
  int GetVisibleLines() const { return m_VisibleLines; }
  bool IsInitialized() const { return m_Initialized != 0; }

 private:
  bool m_Compact = false;
  std::unique_ptr<std::map<std::string, std::vector<CGSObject*>>> m_NamedObjects;
  int m_HeldKey = -1;
  char m_HeldChar = 0;
  unsigned m_RepeatTime = 0;
  bool m_CtrlDown = false;
  // Field name to (value text, read from file).
  std::map<std::string, std::pair<std::string, bool>> m_ModifiedFields;
  char m_DumpPath[256] = "FieldsDump.txt";
  int m_Initialized = 0;
  int m_Hidden = 1;
  int m_Mode = 1;
  char16_t m_Prompt[4] = u">";
  char m_Input[kInputCapacity] = {};
  int m_InputLength = 0;
  int m_Cursor = 0;
  int m_Scroll = 0;
  int m_VisibleLines = 10;
  int m_PromptWidth = 0;
  float m_InputY = 0.f;
  std::vector<std::string> m_OutputLines;
  int m_OutputCount = 0;
  std::vector<std::string> m_History;
  int m_HistoryCursor = 0;
  CGameScriptConsolePage* m_CurrentPage = nullptr;
  std::vector<std::unique_ptr<CGameScriptConsolePage>> m_Pages;
  int m_PageCount = 0;
  // Glyph metrics come with Initialize (the font needs the renderer).
  std::unique_ptr<CTTFMapInfo> m_Font;
  bool m_WatchesChanged = false;
  bool m_Rebind = false;
};

// The engine's console, built at library load.
extern CGameScriptConsole g_GameScriptConsole;
