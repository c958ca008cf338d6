#include "rendercore/Renderer/CVarMgr.h"

#include <algorithm>
#include <mutex>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"

namespace {

// Never destroyed: sets with static lifetime leave the list while the process ends.
std::recursive_mutex& VarMgrLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

CVarSet& VarMgrDefaultSet() {
  static CVarSet set;
  return set;
}

// Every set a script was loaded into, so unloading can find it again.
std::vector<CVarSet*>& VarMgrScriptedSets() {
  static auto* sets = new std::vector<CVarSet*>;
  return *sets;
}

CVarSet* VarMgrResolve(CVarSet* set) { return set ? set : &VarMgrDefaultSet(); }

}  // namespace

CVarSet::~CVarSet() {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  auto& sets = VarMgrScriptedSets();
  sets.erase(std::remove(sets.begin(), sets.end(), this), sets.end());
}

bool CVarSet::GetFloat(const char* name, float& out) const {
  if (!name) return false;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  auto it = m_Floats.find(name);
  if (it == m_Floats.end()) return false;
  out = it->second;
  return true;
}

bool CVarSet::GetInt(const char* name, int& out) const {
  if (!name) return false;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  auto it = m_Ints.find(name);
  if (it == m_Ints.end()) return false;
  out = it->second;
  return true;
}

std::vector<std::string> CVarSet::GetScripts() const {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  return m_Scripts;
}

std::uint64_t CVarSet::GetFrameScriptRuns() const {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  return m_FrameRuns;
}

std::uint64_t CVarSet::GetLogicScriptRuns() const {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  return m_LogicRuns;
}

CVarSet* CVarMgr::GetDefaultVarSet() { return &VarMgrDefaultSet(); }

bool CVarMgr::LoadScripted(const char* script, CVarSet* set) {
  if (!script || !*script) return false;
  if (!fs::exists(script)) {
    SC_LOG_WARNING("VarMgr: script '{}' not found; the set keeps its values", script);
    return false;
  }
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  CVarSet* target = VarMgrResolve(set);
  if (std::find(target->m_Scripts.begin(), target->m_Scripts.end(), script) == target->m_Scripts.end())
    target->m_Scripts.emplace_back(script);
  auto& sets = VarMgrScriptedSets();
  if (std::find(sets.begin(), sets.end(), target) == sets.end()) sets.push_back(target);
  return true;
}

bool CVarMgr::UnloadScripted(const char* script) {
  if (!script) return false;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  bool found = false;
  for (CVarSet* set : VarMgrScriptedSets()) {
    auto it = std::find(set->m_Scripts.begin(), set->m_Scripts.end(), script);
    if (it == set->m_Scripts.end()) continue;
    set->m_Scripts.erase(it);
    found = true;
  }
  return found;
}

void CVarMgr::ExecuteFrameScript(CVarSet* set) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  ++VarMgrResolve(set)->m_FrameRuns;
}

void CVarMgr::ExecuteLogicScript(CVarSet* set) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  ++VarMgrResolve(set)->m_LogicRuns;
}

void CVarMgr::SetFloatVar(const char* name, float value, CVarSet* set) {
  if (!name) return;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  VarMgrResolve(set)->m_Floats[name] = value;
}

void CVarMgr::SetIntVar(const char* name, int value, CVarSet* set) {
  if (!name) return;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  VarMgrResolve(set)->m_Ints[name] = value;
}

float CVarMgr::GetFloatVar(const char* name, float fallback, const CVarSet* set) {
  float value = fallback;
  (set ? set : &VarMgrDefaultSet())->GetFloat(name, value);
  return value;
}

void CVarMgr::Reset() {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  CVarSet& set = VarMgrDefaultSet();
  set.m_Floats.clear();
  set.m_Ints.clear();
  set.m_Scripts.clear();
  set.m_FrameRuns = 0;
  set.m_LogicRuns = 0;
  VarMgrScriptedSets().clear();
}

bool r_GetVarInt(int& v, const char* name, const CVarSet* set, CVarMgr*) {
  const CVarSet* from = set ? set : CVarMgr::GetDefaultVarSet();
  return from->GetInt(name, v);
}

bool r_GetVarFloat(float& v, const char* name, float fallback, const CVarSet* set, CVarMgr*) {
  const CVarSet* from = set ? set : CVarMgr::GetDefaultVarSet();
  if (from->GetFloat(name, v)) return true;
  v = fallback;
  return false;
}

const char* GetVariableScriptDefs() {
  return "!VarInt(s, i) \r\n!VarFloat(s, f) \r\n!VarString(s, s) \r\n!VarVec3(s, v3) \r\n!VarVec4(s, v4) \r\n";
}
