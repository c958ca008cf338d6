#include "simcore/engine/Game/CGameScriptConsole.h"

#include "rendercore/Font/CTTFMapInfo.h"
#include "simcore/engine/Game/CGameScriptConsolePage.h"

CGameScriptConsole g_GameScriptConsole;

CGameScriptConsole::CGameScriptConsole()
    : m_NamedObjects(std::make_unique<std::map<std::string, std::vector<CGSObject*>>>()) {
  m_Pages.push_back(std::make_unique<CGameScriptConsolePage>(kOutputPageName, 0));
  m_CurrentPage = m_Pages.front().get();
  m_PageCount = 1;
}

// Members go in the reverse of their declaration: font, pages, history, output lines, the
// modified-fields map and the named-object registry. FreePages first so that nothing can
// reach a page through the current-page pointer while the list is torn down.
CGameScriptConsole::~CGameScriptConsole() { FreePages(); }

void CGameScriptConsole::FreePages() {
  m_CurrentPage = nullptr;
  m_Pages.clear();
  m_PageCount = 0;
}

const CGameScriptConsolePage* CGameScriptConsole::GetPage(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Pages.size())) return nullptr;
  return m_Pages[static_cast<std::size_t>(index)].get();
}
