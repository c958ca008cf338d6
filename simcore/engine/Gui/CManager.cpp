#include "simcore/engine/Gui/CManager.h"

#include <atomic>

namespace {

std::atomic<gui::CManager*> g_GuiManager{nullptr};
bool g_GuiArabic = false;
std::atomic<int> g_GuiActiveWindowType{0};
std::string& GuiLanguageRules() {
  static std::string rules;
  return rules;
}

}  // namespace

namespace gui {

CManager* CManager::Create(IHLRenderer* renderer, IGame* game) {
  if (CManager* existing = g_GuiManager.load()) return existing;
  auto* manager = new CManager(renderer, game);
  g_GuiManager.store(manager);
  return manager;
}

void CManager::Destroy() { delete g_GuiManager.exchange(nullptr); }

CManager* CManager::Get() { return g_GuiManager.load(); }

void CManager::SetActiveWindowType(int type) { g_GuiActiveWindowType.store(type); }
int CManager::GetActiveWindowType() { return g_GuiActiveWindowType.load(); }

void CManager::SetIsArabic(bool arabic) { g_GuiArabic = arabic; }
bool CManager::IsArabic() { return g_GuiArabic; }
void CManager::SetLanguageDependantRules(const char* language) { GuiLanguageRules() = language ? language : ""; }
const std::string& CManager::GetLanguageRules() { return GuiLanguageRules(); }

void CManager::SetDefaultFont(const char* font, int style) {
  m_DefaultFont = font ? font : "";
  m_DefaultFontStyle = style;
}

void CManager::Frame(bool background) {
  ++m_Frames;
  if (background) ++m_BackgroundFrames;
}

void CManager::PreRender(void* frame, int pass) {
  static_cast<void>(pass);
  if (frame) ++m_PreRenders;
}

void CManager::SyncFrameRender_SafePhase() { ++m_SafePhaseSyncs; }

}  // namespace gui
