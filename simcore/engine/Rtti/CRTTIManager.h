#pragma once
// CRTTIManager: the one process-wide registry of class descriptors, kept as two
// populations: engine classes (id below 0x10000) and script classes (every other id). Each
// has a registration-ordered list, an id map and a case-insensitive name map. The registry
// never owns descriptors. No lock: registration runs on the loading thread and inside
// CGame::InitializeGameScript; afterwards it is read (editor edits on the main thread).
#include <cstdint>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/list.h"
#include "platform/basekit/kvl/map.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {
class CPrefabGenerator;
}

namespace kvl {
// Orders names ignoring ASCII letter case; other bytes compare as unsigned values.
struct lessi_str {
  bool operator()(const pstring& a, const pstring& b) const;
};
}  // namespace kvl

class CRTTIManager {
 public:
  struct EDuplicatesMode {
    enum TYPE : std::int32_t { DUPLICATES_IGNORE = 0, DUPLICATES_REPLACE = 1 };
  };
  struct FFindClass {
    enum TYPE : std::uint32_t { FIND_DEFAULT = 0, FIND_PREFAB_FALLBACK = 0x1, FIND_PREFAB_FIRST = 0x2 };
  };
  // Flags of AddScriptClass.
  static constexpr unsigned ADD_TO_LIST = 0x1;
  static constexpr unsigned ADD_TO_NAME_MAP = 0x2;
  static constexpr unsigned ADD_TO_ID_MAP = 0x4;
  static constexpr unsigned ADD_ALL = 0xFFFF;

  static constexpr int kFirstAutoClassId = 0x38000;
  static constexpr int kFirstAutoClassIdHigh = 0x40000;

  using ClassList = kvl::list<const CRTTI*>;
  using ClassVector = kvl::vector<const CRTTI*, kvl::vector_allocators::heap_allocator<const CRTTI*>, 1>;
  using ObjectVector = kvl::vector<CRTTIObject*, kvl::vector_allocators::heap_allocator<CRTTIObject*>, 1>;
  using IdMap = kvl::map<int, const CRTTI*>;
  using NameMap = kvl::map<kvl::pstring, const CRTTI*, kvl::lessi_str>;
  using NameList = kvl::list<kvl::string_base<char>>;

  CRTTIManager() = default;
  CRTTIManager(const CRTTIManager&) = default;
  CRTTIManager& operator=(const CRTTIManager&) = default;
  virtual ~CRTTIManager() = default;

  // --- Lookups (null when unknown)
  virtual const CRTTI* FindEngineClass(int id) const;
  virtual const CRTTI* FindEngineClass(const char* name, FFindClass::TYPE find = FFindClass::FIND_DEFAULT) const;
  virtual const CRTTI* FindScriptClass(int id) const;
  virtual const CRTTI* FindScriptClass(const char* name, FFindClass::TYPE find = FFindClass::FIND_DEFAULT) const;
  // Engine id map first, then script; the bool has no effect.
  virtual const CRTTI* FindClass(int id, bool unused = false) const;
  // Engine name map first, then script, with the prefab options of `find`.
  virtual const CRTTI* FindClass(const char* name, FFindClass::TYPE find = FFindClass::FIND_DEFAULT,
                                 bool unused = false) const;

  // --- Resolve passes (run once by CGame::InitializeGameScript; see CRTTIManagerResolve.cpp)
  virtual void ResolveNatives();
  virtual void ResolveInterfaces();
  virtual void ResolveMyAndBaseFields();
  virtual void ResolvePStorageAndSaveGameFields();
  virtual void ResolveScriptData();
  // Numbers CLASS_ID_AUTO classes from 0x38000 and CLASS_ID_AUTO_HIGH classes from 0x40000
  // in case-insensitive name order and enters them into the script id map.
  virtual void ResolveClassIds();

  // Passes that are not virtual, in their run order between the virtual ones:
  // ResolveClassIds, ResolveNatives, ResolveProxyComponentClasses, ResolvePrefabTemplate,
  // ResolveInterfaces, ResolveFieldsUserParams, ResolveHiddenFields, ResolveMyAndBaseFields,
  // ResolvePStorageAndSaveGameFields, ResolveScriptData, ResolveGuiGameDataEventDispatchers,
  // ResolveNetInfo, GenerateProxyComponentsRtti, ReleaseUnusedMemory.
  void ResolveProxyComponentClasses();
  void ResolvePrefabTemplate();
  // Reads "EditorFieldsTips.scr" ("Tip" calls); nothing is kept. No effect when missing.
  void ResolveFieldsUserParams();
  void ResolveHiddenFields();
  void ResolveGuiGameDataEventDispatchers();
  void ResolveNetInfo();
  // One proxy class "P::S" per script class S naming a proxy component class P.
  void GenerateProxyComponentsRtti();
  void ReleaseUnusedMemory();
  // All passes in their fixed order (what CGame::InitializeGameScript runs once).
  void RunResolvePasses();
  // Hands the registry to the prefab generator, which visits every script class in list
  // order. Not one of the resolve passes; for the host and tools.
  void GeneratePrefabs() const;
  void GeneratePrefabs(cbs::CPrefabGenerator& generator) const;
  // Builds, registers and resolves the proxy class of `source`; never freed.
  CRTTI* GenerateProxyRtti(const CRTTI* source, CRTTI* proxyComponentClass);

  // --- Hierarchy queries: false (output untouched) for a null class; else the output is
  // emptied and filled in list order.
  virtual bool GetDerivedScriptClasses(const rtti::Type* base, ClassVector& out) const;
  virtual bool GetDerivedScriptClasses(const rtti::Type& base, ClassVector& out) const;
  virtual bool GetDerivedScriptClasses(const CRTTI* base, ClassVector& out) const;
  virtual bool GetDerivedScriptClasses(const rtti::Type* base, ClassList& out) const;
  virtual bool GetDerivedScriptClasses(const rtti::Type& base, ClassList& out) const;
  virtual bool GetDerivedScriptClasses(const CRTTI* base, ClassList& out) const;
  virtual bool GetInterfaceDerivedScriptClasses(const rtti::Type* iface, ClassVector& out) const;
  virtual bool GetInterfaceDerivedScriptClasses(const CRTTI* iface, ClassVector& out) const;
  virtual bool GetInterfaceDerivedScriptClasses(const rtti::Type* iface, ClassList& out) const;
  virtual bool GetInterfaceDerivedScriptClasses(const CRTTI* iface, ClassList& out) const;
  virtual bool GetInterfaceDerivedEngineClasses(const rtti::Type* iface, ClassVector& out) const;
  virtual bool GetInterfaceDerivedEngineClasses(const CRTTI* iface, ClassVector& out) const;
  virtual bool GetInterfaceDerivedEngineClasses(const rtti::Type* iface, ClassList& out) const;
  virtual bool GetInterfaceDerivedEngineClasses(const CRTTI* iface, ClassList& out) const;
  // Appends (does not empty `out` first).
  virtual bool GetNotDerivedScriptClasses(const CRTTI* base, ClassVector& out) const;
  virtual bool GetNotDerivedScriptClasses(const CRTTI* base, ClassList& out) const;
  virtual bool GetDerivedDirectlyScriptClasses(const CRTTI* base, ClassVector& out) const;
  virtual bool GetDerivedDirectlyScriptClasses(const CRTTI* base, ClassList& out) const;
  virtual bool GetDerivedEngineClasses(const rtti::Type* base, ClassVector& out) const;
  virtual bool GetDerivedEngineClasses(const CRTTI* base, ClassVector& out) const;
  virtual bool GetDerivedEngineClasses(const rtti::Type* base, ClassList& out) const;
  virtual bool GetDerivedEngineClasses(const CRTTI* base, ClassList& out) const;
  // Nearest common base; null when there is none.
  virtual const CRTTI* GetBaseClass(const CRTTI* a, const CRTTI* b) const;
  virtual const CRTTI* GetBaseClass(const CRTTIObject* a, const CRTTIObject* b) const;
  virtual const CRTTI* GetBaseClass(const ClassList& classes) const;
  virtual const CRTTI* GetBaseClass(const ObjectVector& objects) const;
  // Names of script classes starting with `prefix` (any case); empty for an empty prefix.
  virtual void FindScriptClasses(NameList& out, const char* prefix) const;
  virtual const ClassList& GetScriptClasses() const { return m_ScriptClasses; }
  // Re-points script classes from one native class to another (within `scope` when set).
  virtual void ReplaceEngineClass(const CRTTI* scope, const CRTTI* oldNative, const CRTTI* newNative);
  // The pinned component with that handle; null (no component pool in this build yet).
  virtual cbs::CBaseObject* FindBaseObjectByUuidEditor(cbs::WorldIndex world, __uint64 uuid) const;

  // --- Registration
  // Appends and overwrites both engine maps: the last registration of an id or name wins.
  void AddEngineClass(CRTTI* cls);
  // Adds by the duplicates mode; nothing in an unknown mode.
  void AddScriptClass(CRTTI* cls, unsigned flags);
  // Removes every list occurrence and the map entries that still name the class; true when
  // the list became shorter. A removed engine class's id and name return to the last
  // remaining class registered under them.
  bool RemoveEngineClass(const CRTTI* cls);
  bool RemoveScriptClass(const CRTTI* cls);
  // Clears every class's fields and empties lists and maps; id counters and mode stay.
  void Clear();
  EDuplicatesMode::TYPE GetDuplicatesMode() const { return m_DuplicatesMode; }
  void SetDuplicatesMode(EDuplicatesMode::TYPE mode) { m_DuplicatesMode = mode; }

  const ClassList& GetEngineClasses() const { return m_EngineClasses; }
  const IdMap& GetEngineIdClassMap() const { return m_EngineIdClassMap; }
  const IdMap& GetScriptIdClassMap() const { return m_ScriptIdClassMap; }
  const NameMap& GetEngineNameClassMap() const { return m_EngineNameClassMap; }
  const NameMap& GetScriptNameClassMap() const { return m_ScriptNameClassMap; }
  int GetNextAutoClassId() const { return m_NextAutoClassId; }
  int GetNextAutoClassIdHigh() const { return m_NextAutoClassIdHigh; }

 private:
  void AddScriptClassIgnoreDuplicates(CRTTI* cls, unsigned flags);
  void AddScriptClassReplaceDuplicates(CRTTI* cls, unsigned flags);
  const CRTTI* FindPrefab(const char* name) const;
  const CRTTI* ResolveNative(CRTTI* cls);
  const CRTTI* ResolveProxyCompoennt(CRTTI* cls);
  const kvl::pstring& ResolvePrefabTemplate(CRTTI* cls);
  CRTTIField* CreateVirtualFieldForIGSObjectProxy(const CRTTIField* field, unsigned flags);
  void SetFieldDescription(const kvl::string_base<char>&, const kvl::string_base<char>&,
                           const kvl::string_base<char>&) {}
  void ValidateFieldNames() {}

  ClassList m_EngineClasses;
  ClassList m_ScriptClasses;
  IdMap m_EngineIdClassMap;
  IdMap m_ScriptIdClassMap;
  NameMap m_EngineNameClassMap;
  NameMap m_ScriptNameClassMap;
  std::int32_t m_NextAutoClassId = kFirstAutoClassId;
  std::int32_t m_NextAutoClassIdHigh = kFirstAutoClassIdHigh;
  EDuplicatesMode::TYPE m_DuplicatesMode = EDuplicatesMode::DUPLICATES_IGNORE;
};

extern "C" {
// The single registry; built on first use, usable from any load-time initializer.
CRTTIManager* GetRTTIManager();
}
