#include "rendercore/Renderer/CVarMgr.h"

#include <algorithm>
#include <cstring>
#include <memory>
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
const CVarSet* VarMgrResolveConst(const CVarSet* set) { return set ? set : &VarMgrDefaultSet(); }

// Declarations by kind (index = CVar::EVarID - 1); never destroyed, like the lock.
using VarMgrDeclarations = std::map<std::string, std::unique_ptr<CVar>>;
VarMgrDeclarations& VarMgrDeclared(CVar::EVarID id) {
  static auto* tables = new VarMgrDeclarations[5];
  return tables[id - 1];
}

// Callers hold the lock.
CVar* VarMgrDeclare(const char* name, CVar::EVarID id) {
  std::unique_ptr<CVar>& slot = VarMgrDeclared(id)[name];
  if (!slot) slot = std::make_unique<CVar>(name, id);
  return slot.get();
}

// Callers hold the lock.
bool VarMgrIsDeclared(const char* name, CVar::EVarID id) {
  return name && VarMgrDeclared(id).count(name) != 0;
}

// One value of a set's table; false for a null name or a name the table lacks.
template <class Table, class T>
bool VarMgrLookup(const Table& table, const char* name, T& out) {
  if (!name) return false;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  auto it = table.find(name);
  if (it == table.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

CVarSet::~CVarSet() {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  auto& sets = VarMgrScriptedSets();
  sets.erase(std::remove(sets.begin(), sets.end(), this), sets.end());
}

bool CVarSet::GetFloat(const char* name, float& out) const { return VarMgrLookup(m_Floats, name, out); }

bool CVarSet::GetInt(const char* name, int& out) const { return VarMgrLookup(m_Ints, name, out); }

bool CVarSet::GetString(const char* name, std::string& out) const { return VarMgrLookup(m_Strings, name, out); }

bool CVarSet::GetVec3(const char* name, vec3& out) const { return VarMgrLookup(m_Vec3s, name, out); }

bool CVarSet::GetVec4(const char* name, vec4& out) const { return VarMgrLookup(m_Vec4s, name, out); }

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
  VarMgrDeclare(name, CVar::VAR_FLOAT);
  VarMgrResolve(set)->m_Floats[name] = value;
}

void CVarMgr::SetIntVar(const char* name, int value, CVarSet* set) {
  if (!name) return;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  VarMgrDeclare(name, CVar::VAR_INT);
  VarMgrResolve(set)->m_Ints[name] = value;
}

CVar* CVarMgr::AddStringVar(const char* name, const char* value) {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  VarMgrDefaultSet().m_Strings[name] = value ? value : "";
  return VarMgrDeclare(name, CVar::VAR_STRING);
}

CVar* CVarMgr::AddVec3Var(const char* name, const vec3& value) {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  VarMgrDefaultSet().m_Vec3s[name] = value;
  return VarMgrDeclare(name, CVar::VAR_VEC3);
}

CVar* CVarMgr::AddVec4Var(const char* name, const vec4& value) {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  VarMgrDefaultSet().m_Vec4s[name] = value;
  return VarMgrDeclare(name, CVar::VAR_VEC4);
}

bool CVarMgr::SetStringVar(const char* name, const char* value, CVarSet* set) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  if (!VarMgrIsDeclared(name, CVar::VAR_STRING)) return false;
  VarMgrResolve(set)->m_Strings[name] = value ? value : "";
  return true;
}

bool CVarMgr::SetVec3Var(const char* name, const vec3& value, CVarSet* set) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  if (!VarMgrIsDeclared(name, CVar::VAR_VEC3)) return false;
  VarMgrResolve(set)->m_Vec3s[name] = value;
  return true;
}

bool CVarMgr::SetVec4Var(const char* name, const vec4& value, CVarSet* set) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  if (!VarMgrIsDeclared(name, CVar::VAR_VEC4)) return false;
  VarMgrResolve(set)->m_Vec4s[name] = value;
  return true;
}

CVar* CVarMgr::FindVar(const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  for (CVar::EVarID id : {CVar::VAR_FLOAT, CVar::VAR_INT, CVar::VAR_STRING, CVar::VAR_VEC3, CVar::VAR_VEC4}) {
    VarMgrDeclarations& declared = VarMgrDeclared(id);
    auto it = declared.find(name);
    if (it != declared.end()) return it->second.get();
  }
  return nullptr;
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
  set.m_Strings.clear();
  set.m_Vec3s.clear();
  set.m_Vec4s.clear();
  set.m_Scripts.clear();
  set.m_FrameRuns = 0;
  set.m_LogicRuns = 0;
  VarMgrScriptedSets().clear();
  for (CVar::EVarID id : {CVar::VAR_INT, CVar::VAR_FLOAT, CVar::VAR_STRING, CVar::VAR_VEC3, CVar::VAR_VEC4})
    VarMgrDeclared(id).clear();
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

bool r_GetVarString(kvl::string_base<char>& out, const char* name, const CVarSet* set, CVarMgr*) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  if (!VarMgrIsDeclared(name, CVar::VAR_STRING)) return false;
  std::string value;
  VarMgrResolveConst(set)->GetString(name, value);
  out = value.c_str();
  return true;
}

bool r_GetVarString(char* out, const char* name, const CVarSet* set, CVarMgr*) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  if (!out || !VarMgrIsDeclared(name, CVar::VAR_STRING)) return false;
  std::string value;
  VarMgrResolveConst(set)->GetString(name, value);
  std::memcpy(out, value.c_str(), value.size() + 1);
  return true;
}

bool r_GetVarVec3(vec3* out, const char* name, const CVarSet* set, CVarMgr*) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  if (!out || !VarMgrIsDeclared(name, CVar::VAR_VEC3)) return false;
  vec3 value{0.f, 0.f, 0.f};
  VarMgrResolveConst(set)->GetVec3(name, value);
  *out = value;
  return true;
}

bool r_GetVarVec4(vec4* out, const char* name, const CVarSet* set, CVarMgr*) {
  std::lock_guard<std::recursive_mutex> lock(VarMgrLock());
  if (!out || !VarMgrIsDeclared(name, CVar::VAR_VEC4)) return false;
  vec4 value{0.f, 0.f, 0.f, 0.f};
  VarMgrResolveConst(set)->GetVec4(name, value);
  *out = value;
  return true;
}

const char* GetVariableScriptDefs() {
  return "!VarInt(s, i) \r\n!VarFloat(s, f) \r\n!VarString(s, s) \r\n!VarVec3(s, v3) \r\n!VarVec4(s, v4) \r\n";
}
