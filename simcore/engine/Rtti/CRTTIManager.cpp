#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"

#include <cstring>

#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {

int RegistryAsciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int RegistryCompareNamesIgnoringCase(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  for (;; ++x, ++y) {
    const int d = RegistryAsciiLower(*x) - RegistryAsciiLower(*y);
    if (d != 0 || *x == 0) return d;
  }
}

bool RegistryStartsWithIgnoringCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (RegistryAsciiLower(static_cast<unsigned char>(*text)) != RegistryAsciiLower(static_cast<unsigned char>(*prefix))) return false;
  return true;
}

template <class ListT, class T>
bool RegistryRemoveAll(ListT& list, const T& value) {
  bool removed = false;
  for (auto it = list.begin(); it != list.end();) {
    if (*it == value) {
      it = list.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

template <class MapT>
void RegistryEraseFirstWithValue(MapT& map, const CRTTI* cls) {
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it->second == cls) {
      map.erase(it);
      return;
    }
}

// Is `cls` on the class chain started at `start`?
bool RegistryOnChainOf(const CRTTI* start, const CRTTI* cls) { return start && start->FromClass(cls); }

template <class Out>
void RegistryAppendClass(Out& out, const CRTTI* c) {
  out.push_back(c);
}

}  // namespace

bool kvl::lessi_str::operator()(const pstring& a, const pstring& b) const {
  return RegistryCompareNamesIgnoringCase(a.c_str(), b.c_str()) < 0;
}

CRTTIManager* GetRTTIManager() {
  // Constant state only, so the object is usable from the first load-time initializer of
  // any translation unit; its destructor is registered on that first call.
  static CRTTIManager s_Manager;
  return &s_Manager;
}

// --- Section: registration

void CRTTIManager::AddEngineClass(CRTTI* cls) {
  if (!cls) return;
  m_EngineClasses.push_back(cls);
  m_EngineIdClassMap[cls->GetClassID()] = cls;
  m_EngineNameClassMap[cls->GetClassPName()] = cls;
}

void CRTTIManager::AddScriptClass(CRTTI* cls, unsigned flags) {
  if (!cls) return;
  if (m_DuplicatesMode == EDuplicatesMode::DUPLICATES_IGNORE)
    AddScriptClassIgnoreDuplicates(cls, flags);
  else if (m_DuplicatesMode == EDuplicatesMode::DUPLICATES_REPLACE)
    AddScriptClassReplaceDuplicates(cls, flags);
}

void CRTTIManager::AddScriptClassIgnoreDuplicates(CRTTI* cls, unsigned flags) {
  bool entered = false;
  if ((flags & ADD_TO_ID_MAP) && !m_ScriptIdClassMap.contains(cls->GetClassID())) {
    m_ScriptIdClassMap[cls->GetClassID()] = cls;
    entered = true;
  }
  if ((flags & ADD_TO_NAME_MAP) && !m_ScriptNameClassMap.contains(cls->GetClassPName())) {
    m_ScriptNameClassMap[cls->GetClassPName()] = cls;
    entered = true;
  }
  if ((flags & ADD_TO_LIST) && entered) m_ScriptClasses.push_back(cls);
}

void CRTTIManager::AddScriptClassReplaceDuplicates(CRTTI* cls, unsigned flags) {
  if (flags & ADD_TO_ID_MAP) {
    auto it = m_ScriptIdClassMap.find(cls->GetClassID());
    if (it != m_ScriptIdClassMap.end() && std::strcmp(it->second->GetClassNameA(), cls->GetClassNameA()) == 0) {
      RegistryRemoveAll(m_ScriptClasses, it->second);
      m_ScriptIdClassMap.erase(it);
    }
    if (!m_ScriptIdClassMap.contains(cls->GetClassID())) m_ScriptIdClassMap[cls->GetClassID()] = cls;
  }
  if (flags & ADD_TO_NAME_MAP) {
    auto it = m_ScriptNameClassMap.find(cls->GetClassPName());
    if (it != m_ScriptNameClassMap.end()) {
      RegistryRemoveAll(m_ScriptClasses, it->second);
      m_ScriptNameClassMap.erase(it);
    }
    m_ScriptNameClassMap[cls->GetClassPName()] = cls;
  }
  if (flags & ADD_TO_LIST) m_ScriptClasses.push_back(cls);
}

bool CRTTIManager::RemoveEngineClass(const CRTTI* cls) {
  const bool removed = RegistryRemoveAll(m_EngineClasses, cls);
  const int id = cls ? cls->GetClassID() : 0;
  auto idIt = m_EngineIdClassMap.find(id);
  const bool heldId = cls && idIt != m_EngineIdClassMap.end() && idIt->second == cls;
  RegistryEraseFirstWithValue(m_EngineIdClassMap, cls);
  const bool heldName = cls && m_EngineNameClassMap.contains(cls->GetClassPName()) &&
                        m_EngineNameClassMap.find(cls->GetClassPName())->second == cls;
  RegistryEraseFirstWithValue(m_EngineNameClassMap, cls);
  // Per-object descriptors share fixed ids with static classes (id 2 is also CRTTIObject's):
  // when one goes, its id and name fall back to the last class still registered under them
  // instead of leaving the registry without an answer for that id.
  if (cls && (heldId || heldName)) {
    const CRTTI* lastById = nullptr;
    const CRTTI* lastByName = nullptr;
    for (const CRTTI* c : m_EngineClasses) {
      if (c->GetClassID() == id) lastById = c;
      if (RegistryCompareNamesIgnoringCase(c->GetClassNameA(), cls->GetClassNameA()) == 0) lastByName = c;
    }
    if (heldId && lastById) m_EngineIdClassMap[id] = lastById;
    if (heldName && lastByName) m_EngineNameClassMap[lastByName->GetClassPName()] = lastByName;
  }
  return removed;
}

bool CRTTIManager::RemoveScriptClass(const CRTTI* cls) {
  const bool removed = RegistryRemoveAll(m_ScriptClasses, cls);
  RegistryEraseFirstWithValue(m_ScriptIdClassMap, cls);
  RegistryEraseFirstWithValue(m_ScriptNameClassMap, cls);
  return removed;
}

void CRTTIManager::Clear() {
  for (const CRTTI* c : m_EngineClasses) const_cast<CRTTI*>(c)->ClearFieldsList();
  m_EngineClasses.clear();
  for (const CRTTI* c : m_ScriptClasses) const_cast<CRTTI*>(c)->ClearFieldsList();
  m_ScriptClasses.clear();
  m_EngineIdClassMap.clear();
  m_ScriptIdClassMap.clear();
  m_EngineNameClassMap.clear();
  m_ScriptNameClassMap.clear();
}

// --- Section: lookups

const CRTTI* CRTTIManager::FindPrefab(const char* name) const {
  return cbs::GetPrefabManager().GetPrefab(kvl::string_const<char>(name), false, nullptr);
}

const CRTTI* CRTTIManager::FindEngineClass(int id) const {
  auto it = m_EngineIdClassMap.find(id);
  return it != m_EngineIdClassMap.end() ? it->second : nullptr;
}

const CRTTI* CRTTIManager::FindScriptClass(int id) const {
  auto it = m_ScriptIdClassMap.find(id);
  return it != m_ScriptIdClassMap.end() ? it->second : nullptr;
}

const CRTTI* CRTTIManager::FindClass(int id, bool) const {
  if (const CRTTI* c = FindEngineClass(id)) return c;
  return FindScriptClass(id);
}

namespace {
const CRTTI* RegistryFindInNameMap(const CRTTIManager::NameMap& map, const char* name) {
  // Descends the tree with the probe text itself: interning every looked-up name (names
  // come from documents and scripts) would grow the string pool for good.
  const kvl::tree_base::node* n = map.root();
  while (n) {
    const auto& entry = CRTTIManager::NameMap::value_of(const_cast<kvl::tree_base::node*>(n));
    const int d = RegistryCompareNamesIgnoringCase(name, entry.first.c_str());
    if (d == 0) return entry.second;
    n = d < 0 ? n->left : n->right;
  }
  return nullptr;
}
}  // namespace

const CRTTI* CRTTIManager::FindEngineClass(const char* name, FFindClass::TYPE find) const {
  if (!name) return nullptr;
  if (find & FFindClass::FIND_PREFAB_FIRST)
    if (const CRTTI* p = FindPrefab(name)) return p;
  if (const CRTTI* c = RegistryFindInNameMap(m_EngineNameClassMap, name)) return c;
  if (!(find & FFindClass::FIND_PREFAB_FIRST) && (find & FFindClass::FIND_PREFAB_FALLBACK)) return FindPrefab(name);
  return nullptr;
}

const CRTTI* CRTTIManager::FindScriptClass(const char* name, FFindClass::TYPE find) const {
  if (!name) return nullptr;
  if (find & FFindClass::FIND_PREFAB_FIRST)
    if (const CRTTI* p = FindPrefab(name)) return p;
  if (const CRTTI* c = RegistryFindInNameMap(m_ScriptNameClassMap, name)) return c;
  if (!(find & FFindClass::FIND_PREFAB_FIRST) && (find & FFindClass::FIND_PREFAB_FALLBACK)) return FindPrefab(name);
  return nullptr;
}

const CRTTI* CRTTIManager::FindClass(const char* name, FFindClass::TYPE find, bool) const {
  if (!name) return nullptr;
  if (find & FFindClass::FIND_PREFAB_FIRST)
    if (const CRTTI* p = FindPrefab(name)) return p;
  if (const CRTTI* c = RegistryFindInNameMap(m_EngineNameClassMap, name)) return c;
  if (const CRTTI* c = RegistryFindInNameMap(m_ScriptNameClassMap, name)) return c;
  if (!(find & FFindClass::FIND_PREFAB_FIRST) && (find & FFindClass::FIND_PREFAB_FALLBACK)) return FindPrefab(name);
  return nullptr;
}

void CRTTIManager::FindScriptClasses(NameList& out, const char* prefix) const {
  out.clear();
  if (!prefix || !*prefix) return;
  for (const CRTTI* c : m_ScriptClasses)
    if (RegistryStartsWithIgnoringCase(c->GetClassNameA(), prefix))
      out.push_back(kvl::string_base<char>(c->GetClassNameA()));
}

cbs::CBaseObject* CRTTIManager::FindBaseObjectByUuidEditor(cbs::WorldIndex, __uint64 uuid) const {
  return rtti::detail::FindPooledBaseObject(uuid);
}

void CRTTIManager::ReplaceEngineClass(const CRTTI* scope, const CRTTI* oldNative, const CRTTI* newNative) {
  for (const CRTTI* s : m_ScriptClasses) {
    if (s->GetNativeClass() != oldNative) continue;
    if (!scope || s->FromClass(scope)) const_cast<CRTTI*>(s)->SetNativeClass(newNative);
  }
}

// --- Section: hierarchy queries

namespace {

template <class Out, class Pred>
bool RegistryCollectClasses(const CRTTIManager::ClassList& from, const CRTTI* base, Out& out, Pred pred) {
  if (!base) return false;
  out.clear();
  for (const CRTTI* c : from)
    if (c != base && pred(c)) RegistryAppendClass(out, c);
  return true;
}

bool RegistryIsDerivedDirectly(const CRTTI* s, const CRTTI* base) {
  const CRTTI* b = s->GetBaseClassPtr();
  if (b == base) return true;
  if (!b && s->GetNativeClass() == base) return true;
  return s->GetNativeClass() == base && b && b->GetNativeClass() != base;
}

}  // namespace

bool CRTTIManager::GetDerivedScriptClasses(const rtti::Type* base, ClassVector& out) const {
  return base && GetDerivedScriptClasses(base->m_pInfo, out);
}
bool CRTTIManager::GetDerivedScriptClasses(const rtti::Type& base, ClassVector& out) const {
  return GetDerivedScriptClasses(base.m_pInfo, out);
}
bool CRTTIManager::GetDerivedScriptClasses(const CRTTI* base, ClassVector& out) const {
  return RegistryCollectClasses(m_ScriptClasses, base, out, [base](const CRTTI* c) { return RegistryOnChainOf(c, base); });
}
bool CRTTIManager::GetDerivedScriptClasses(const rtti::Type* base, ClassList& out) const {
  return base && GetDerivedScriptClasses(base->m_pInfo, out);
}
bool CRTTIManager::GetDerivedScriptClasses(const rtti::Type& base, ClassList& out) const {
  return GetDerivedScriptClasses(base.m_pInfo, out);
}
bool CRTTIManager::GetDerivedScriptClasses(const CRTTI* base, ClassList& out) const {
  return RegistryCollectClasses(m_ScriptClasses, base, out, [base](const CRTTI* c) { return RegistryOnChainOf(c, base); });
}

bool CRTTIManager::GetInterfaceDerivedScriptClasses(const rtti::Type* iface, ClassVector& out) const {
  return iface && GetInterfaceDerivedScriptClasses(iface->m_pInfo, out);
}
bool CRTTIManager::GetInterfaceDerivedScriptClasses(const CRTTI* iface, ClassVector& out) const {
  return RegistryCollectClasses(m_ScriptClasses, iface, out,
                        [iface](const CRTTI* c) { return c->IsImplementingInterface(iface); });
}
bool CRTTIManager::GetInterfaceDerivedScriptClasses(const rtti::Type* iface, ClassList& out) const {
  return iface && GetInterfaceDerivedScriptClasses(iface->m_pInfo, out);
}
bool CRTTIManager::GetInterfaceDerivedScriptClasses(const CRTTI* iface, ClassList& out) const {
  return RegistryCollectClasses(m_ScriptClasses, iface, out,
                        [iface](const CRTTI* c) { return c->IsImplementingInterface(iface); });
}

bool CRTTIManager::GetInterfaceDerivedEngineClasses(const rtti::Type* iface, ClassVector& out) const {
  return iface && GetInterfaceDerivedEngineClasses(iface->m_pInfo, out);
}
bool CRTTIManager::GetInterfaceDerivedEngineClasses(const CRTTI* iface, ClassVector& out) const {
  return RegistryCollectClasses(m_EngineClasses, iface, out,
                        [iface](const CRTTI* c) { return c->IsImplementingInterface(iface); });
}
bool CRTTIManager::GetInterfaceDerivedEngineClasses(const rtti::Type* iface, ClassList& out) const {
  return iface && GetInterfaceDerivedEngineClasses(iface->m_pInfo, out);
}
bool CRTTIManager::GetInterfaceDerivedEngineClasses(const CRTTI* iface, ClassList& out) const {
  return RegistryCollectClasses(m_EngineClasses, iface, out,
                        [iface](const CRTTI* c) { return c->IsImplementingInterface(iface); });
}

bool CRTTIManager::GetNotDerivedScriptClasses(const CRTTI* base, ClassVector& out) const {
  if (!base) return false;
  for (const CRTTI* c : m_ScriptClasses)
    if (c != base && !RegistryOnChainOf(c, base)) out.push_back(c);
  return true;
}
bool CRTTIManager::GetNotDerivedScriptClasses(const CRTTI* base, ClassList& out) const {
  if (!base) return false;
  for (const CRTTI* c : m_ScriptClasses)
    if (c != base && !RegistryOnChainOf(c, base)) out.push_back(c);
  return true;
}

bool CRTTIManager::GetDerivedDirectlyScriptClasses(const CRTTI* base, ClassVector& out) const {
  return RegistryCollectClasses(m_ScriptClasses, base, out, [base](const CRTTI* c) { return RegistryIsDerivedDirectly(c, base); });
}
bool CRTTIManager::GetDerivedDirectlyScriptClasses(const CRTTI* base, ClassList& out) const {
  return RegistryCollectClasses(m_ScriptClasses, base, out, [base](const CRTTI* c) { return RegistryIsDerivedDirectly(c, base); });
}

bool CRTTIManager::GetDerivedEngineClasses(const rtti::Type* base, ClassVector& out) const {
  return base && GetDerivedEngineClasses(base->m_pInfo, out);
}
bool CRTTIManager::GetDerivedEngineClasses(const CRTTI* base, ClassVector& out) const {
  return RegistryCollectClasses(m_EngineClasses, base, out, [base](const CRTTI* c) { return RegistryOnChainOf(c, base); });
}
bool CRTTIManager::GetDerivedEngineClasses(const rtti::Type* base, ClassList& out) const {
  return base && GetDerivedEngineClasses(base->m_pInfo, out);
}
bool CRTTIManager::GetDerivedEngineClasses(const CRTTI* base, ClassList& out) const {
  return RegistryCollectClasses(m_EngineClasses, base, out, [base](const CRTTI* c) { return RegistryOnChainOf(c, base); });
}

const CRTTI* CRTTIManager::GetBaseClass(const CRTTI* a, const CRTTI* b) const {
  if (!a || !b) return nullptr;
  if (RegistryOnChainOf(b, a)) return a;
  for (const CRTTI* c = b; c; c = CRTTI::NextOnChain(b, c))
    if (RegistryOnChainOf(a, c)) return c;
  return nullptr;
}

const CRTTI* CRTTIManager::GetBaseClass(const CRTTIObject* a, const CRTTIObject* b) const {
  if (!a || !b) return nullptr;
  return GetBaseClass(static_cast<const CRTTI*>(a->GetRTTI()), static_cast<const CRTTI*>(b->GetRTTI()));
}

const CRTTI* CRTTIManager::GetBaseClass(const ClassList& classes) const {
  const CRTTI* v = nullptr;
  bool first = true;
  for (const CRTTI* e : classes) {
    if (first) {
      v = e;
      first = false;
      continue;
    }
    v = GetBaseClass(v, e);
    if (!v) return nullptr;
  }
  return v;
}

const CRTTI* CRTTIManager::GetBaseClass(const ObjectVector& objects) const {
  const CRTTI* v = nullptr;
  for (const CRTTIObject* o : objects) {
    if (!o) continue;
    const CRTTI* n = o->GetRTTI();
    if (!v) {
      v = n;
      continue;
    }
    if (RegistryOnChainOf(v, n)) {
      v = n;
    } else if (!RegistryOnChainOf(n, v)) {
      const CRTTI* found = nullptr;
      for (const CRTTI* c = v; c; c = CRTTI::NextOnChain(v, c))
        if (RegistryOnChainOf(n, c)) {
          found = c;
          break;
        }
      if (!found) return nullptr;
      v = found;
    }
  }
  return v;
}
