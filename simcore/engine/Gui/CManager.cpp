#include "simcore/engine/Gui/CManager.h"

#include <atomic>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Gui/CGameData.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/ERTTIType.h"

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

void CManager::FindAllGamedataObjects(kvl::vectorm<93, CGameData*>& out, const CRTTI* cls) const {
  kvl::vector<CRTTIObject*> path;
  FindAllGamedataObjects(out, cls, m_GameData, path);
}

void CManager::FindAllGamedataObjects(kvl::vectorm<93, CGameData*>& out, const CRTTI* cls, CRTTIObject* object,
                                      kvl::vector<CRTTIObject*>& path) const {
  if (object == nullptr) return;
  for (CRTTIObject* above : path) {
    if (above == object) {
      SC_LOG_WARNING("gui::CManager: the game data refers back to an object above it; that branch is skipped");
      return;
    }
  }
  const CRTTI* own = object->GetRTTI();
  if (own == nullptr) return;
  if (own->FromClass(cls) && own->FromClass(CGameData::GetSTTI())) out.push_back(static_cast<CGameData*>(object));
  CRTTI::AllFieldsVector fields;
  own->GetAllFields(fields);
  path.push_back(object);
  for (const CRTTIField* field : fields) {
    if (field == nullptr) continue;
    if (field->GetType() == RTTI_TYPE_RAWPTR) {
      CRTTIObject* target = nullptr;
      static_cast<const CRTTIFieldRawPtr*>(field)->Get(object, target);
      FindAllGamedataObjects(out, cls, target, path);
    } else if (field->GetType() == RTTI_TYPE_RAWPTRVECTOR) {
      CRTTIFieldRawPtrContainer::List list;
      static_cast<const CRTTIFieldRawPtrContainer*>(field)->Get(object, list);
      for (unsigned k = 0; k < list.size(); ++k) FindAllGamedataObjects(out, cls, list[k], path);
    }
  }
  path.pop_back();
}

}  // namespace gui
