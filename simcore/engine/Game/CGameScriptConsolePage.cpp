#include "simcore/engine/Game/CGameScriptConsolePage.h"

#include <algorithm>

#include <fmt/format.h>
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/CDebugSymbolCaller.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

namespace {

std::string PageCut(const char* text, std::size_t limit) {
  std::string s = text ? text : "";
  if (s.size() > limit) s.resize(limit);
  return s;
}

// Whether `object` is still a live member of the factory's list: a watch never reads an
// object that has been destroyed.
bool PageObjectIsLive(const CGSObject* object) {
  if (!object || !g_pFactoryBind) return false;
  for (CGSObject* o = g_pFactoryBind->GetFirst(); o; o = o->GetNextObject())
    if (o == object) return !o->IsDestroyed();
  return false;
}

CGSObject* PageBindWatch(const CGameScriptConsolePage::SWatch& watch) {
  if (!g_pFactoryBind) return nullptr;
  if (watch.m_ByName) return g_pFactoryBind->FindObjectByName(watch.m_Target.c_str());
  const CRTTI* cls =
      GetRTTIManager()->FindScriptClass(watch.m_Target.c_str(), CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK);
  if (!cls) return nullptr;
  for (CGSObject* o = g_pFactoryBind->GetFirst(); o; o = o->GetNextObject()) {
    const IGSObject* script = o->ToIGSObject();
    const CRTTI* objectClass = script ? script->GetRTTI() : o->GetRTTI();
    if (objectClass && objectClass->FromClass(cls) && !o->IsDestroyed()) return o;
  }
  return nullptr;
}

}  // namespace

CGameScriptConsolePage::CGameScriptConsolePage(const char* name, int index, CGameScriptConsole* console)
    : m_Name(PageCut(name, kMaxNameLength)), m_Index(index), m_Console(console) {}

void CGameScriptConsolePage::AddWatch(const char* target, bool byName, const char* member) {
  SWatch watch;
  watch.m_Target = PageCut(target, kMaxWatchName);
  watch.m_Member = PageCut(member, kMaxWatchName);
  watch.m_ByName = byName;
  watch.m_Item = std::make_shared<SDisplayItem>();
  watch.m_Item->m_Label = PageCut(fmt::format("{:s}.{:s}", watch.m_Target, watch.m_Member).c_str(), kMaxItemText);
  // Shown on the page that holds the watch: only that page refreshes its value.
  AddDisplayItem(watch.m_Item);
  m_Watches.push_back(std::move(watch));
  if (m_Console) m_Console->SetWatchesChanged();
}

bool CGameScriptConsolePage::RemoveWatch(const char* target, const char* member) {
  const std::string t = target ? target : "";
  const std::string m = member ? member : "";
  bool removed = false;
  for (auto it = m_Watches.begin(); it != m_Watches.end();) {
    if (it->m_Target != t || it->m_Member != m) {
      ++it;
      continue;
    }
    if (m_Console)
      m_Console->ForgetDisplayItem(it->m_Item.get());
    else
      RemoveDisplayItem(it->m_Item.get());
    it = m_Watches.erase(it);
    removed = true;
  }
  return removed;
}

void CGameScriptConsolePage::AddDisplayItem(const std::shared_ptr<SDisplayItem>& item) {
  m_Items.push_back(item);
  m_Drawn.push_back(item);
}

void CGameScriptConsolePage::RemoveDisplayItem(const SDisplayItem* item) {
  const auto same = [item](const std::shared_ptr<SDisplayItem>& p) { return p.get() == item; };
  m_Items.erase(std::remove_if(m_Items.begin(), m_Items.end(), same), m_Items.end());
  m_Drawn.erase(std::remove_if(m_Drawn.begin(), m_Drawn.end(), same), m_Drawn.end());
}

void CGameScriptConsolePage::UpdateWatches(bool rebind, int) {
  CDebugSymbolCaller* caller = m_Console ? m_Console->GetSymbolCaller() : nullptr;
  for (SWatch& watch : m_Watches) {
    if (rebind || !PageObjectIsLive(watch.m_Object)) watch.m_Object = nullptr;
    if (!watch.m_Object) watch.m_Object = PageBindWatch(watch);
    if (!watch.m_Object) {
      watch.m_Item->m_Value = "unknown";
      continue;
    }
    IGSObject* script = watch.m_Object->ToIGSObject();
    std::string value;
    if (caller && script) value = caller->GetMemberText(script, watch.m_Target.c_str(), watch.m_Member.c_str(), "GameObject");
    watch.m_Item->m_Value = PageCut(value.c_str(), kMaxItemText);
  }
}

std::vector<std::string> CGameScriptConsolePage::Draw(int pageCount, bool rebind, int mode) {
  UpdateWatches(rebind, mode);
  std::vector<std::string> rows;
  rows.push_back(mode == 2 ? std::string(" ") : fmt::format("[{:d}/{:d}] {:s}", m_Index + 1, pageCount, m_Name));
  for (std::size_t i = 0; i < m_Drawn.size(); ++i) {
    // Even items open a row at x = 0, odd items share it at x = 400 (a tab here).
    const std::string cell = fmt::format("{:s}: {:s}", m_Drawn[i]->m_Label, m_Drawn[i]->m_Value);
    if (i % 2 == 0)
      rows.push_back(cell);
    else
      rows.back() += '\t' + cell;
  }
  return rows;
}
