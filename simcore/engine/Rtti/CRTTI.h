#pragma once
// CRTTI: the run-time descriptor of one reflected class. It names the class, links it into
// the class tree (base, first child, next sibling) and to the engine ("native") class of a
// script class, owns its field and pipe descriptors, and keeps the tables the registry's
// resolve passes derive once all classes exist. Built and resolved on the loading thread;
// read-only afterwards, so nothing here locks.
//
// The class chain every query walks: this class, its bases; when a script class without
// base is reached, the native class of the class the walk started on, then its engine
// bases. An engine class (id < 0x10000) without base ends the walk.
#include <cstdint>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/list.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"
#include "simcore/engine/Rtti/StaticPropertySet.h"
#include "simcore/engine/Rtti/Detail/FieldNameIndex.h"
#include "simcore/engine/Rtti/Fwd.h"

struct vec2;
struct vec4;

enum ERTTIClassFlags : std::uint32_t {
  CLASS_FLAG_INTERFACE = 0x1,
  CLASS_FLAG_ABSTRACT = 0x2,
  CLASS_FLAG_MUTATED = 0x4,
  CLASS_FLAG_REPLICATED = 0x10,
  CLASS_FLAG_NOT_REPLICATED = 0x20,
  CLASS_FLAG_OBSOLETE = 0x40,
  CLASS_FLAG_MATRIX_CHANGED_NOTIFICATIONS = 0x80,
  CLASS_FLAG_PRESETS_LOADED = 0x200,
  CLASS_FLAG_GAME_OBJECT = 0x800,
  CLASS_FLAG_NO_CLASS_PREFAB = 0x1000,
  CLASS_FLAG_EDITOR_ONLY = 0x4000,
  CLASS_FLAG_FIELDS_RESOLVED = 0x8000,
  CLASS_FLAG_GUI_DISPATCHER_RESOLVED = 0x10000,
  CLASS_FLAG_ACTOR_PREFAB = 0x20000,
  CLASS_FLAG_REPLICATION_EXCLUSION = 0x80000,
  CLASS_FLAG_DEFAULT_OBJECT = 0x100000,
  CLASS_FLAG_NO_DEFAULT_OBJECT = 0x200000,
  CLASS_FLAG_FORCE_USAGE = 0x40000000,
};

// Class ids: engine classes below 0x10000, script classes above; these values are
// assigned or kept out of the registry.
constexpr int CLASS_ID_SCRIPT_FIRST = 0x10000;
constexpr int CLASS_ID_UNREGISTERED = 0xFFFFFB;
constexpr int CLASS_ID_GENERATED = 0xFFFFFC;
constexpr int CLASS_ID_AUTO = 0xFFFFFE;
constexpr int CLASS_ID_AUTO_HIGH = 0xFFFFFF;

class CRTTI {
 public:
  using FieldVector = kvl::vector<const CRTTIField*, kvl::vector_allocators::heap_allocator<const CRTTIField*>, 1>;
  using AllFieldsVector =
      kvl::vector<const CRTTIField*, kvl::vector_allocators::heap_allocator<const CRTTIField*>, 64>;
  using PipeVector =
      kvl::vector<const CRTTIFieldMessagePipe*, kvl::vector_allocators::heap_allocator<const CRTTIFieldMessagePipe*>, 1>;
  using MethodVector = kvl::vector<const CRTTIMethod*, kvl::vector_allocators::heap_allocator<const CRTTIMethod*>, 1>;
  using ClassVector = kvl::vector<const CRTTI*, kvl::vector_allocators::heap_allocator<const CRTTI*>, 1>;
  using FieldList = kvl::list<const CRTTIField*>;
  using RegisterFn = void (*)(CRTTI*);
  using DefaultObjectFn = const CRTTIObject* (*)();

  struct SMyAndBaseField {
    const CRTTIField* m_Field;
    std::int32_t m_Hash;
  };
  struct SPipeDispatcher {
    std::uint64_t m_Key;
    cbs::msg::RttiMessageDispatcher* m_Dispatcher;
  };

  // Hidden-field edits of one class: names pending resolution and the resolved sets.
  struct SHiddenFieldsInfo {
    FieldVector m_Hidden;
    FieldVector m_Unhidden;
    kvl::list<kvl::string_base<char>> m_HideNames;
    kvl::list<kvl::string_base<char>> m_UnhideNames;
    kvl::list<kvl::string_base<char>> m_OverrideNames;
  };
  // Editor-side data of a class, created on demand; owned by the descriptor.
  struct SEditorData {
    SEditorData() = default;
    SEditorData(const SEditorData&) = delete;
    SEditorData& operator=(const SEditorData&) = delete;
    virtual ~SEditorData();
    SHiddenFieldsInfo* m_HiddenFields = nullptr;
    FieldVector m_ForcedToSave;
  };

  // The generated factories' constructor (see RttiClassMacros.h). Registers the class with
  // the registry by id and links it at the head of its base's child list.
  CRTTI(const char* name, int classId, RegisterFn registerFn, CRTTI* baseClass, const CRTTI* nativeClass,
        IScriptManager* scriptManager, bool isInterface, bool isAbstract, bool isGameObject, int sizeofClass,
        EMem::TYPE memCategory, bool keepLinks, DefaultObjectFn defaultObjectFn);
  // A descriptor made at run time (prefab and generated classes): id CLASS_ID_GENERATED,
  // size and system copied from the base, not linked into the base's children, not
  // registered.
  CRTTI(kvl::string_const<char> name, CRTTI* baseClass, EMem::TYPE memCategory);
  // Rebuilds a stored descriptor (binary prefab data) from its class block: S name, V4 id,
  // V4 size, V4 class flags, V1 memory category, S prefab template, S prefab name, S base
  // class, S native class (class names; empty for none). The GUI-dispatcher-resolved flag
  // is cleared and presets-loaded set; the type record, editor data, fields, lists and tree
  // links start empty, and the descriptor is neither registered nor linked into its base's
  // children. A short block or an unknown class name logs an error; the members not read
  // keep their empty values and the image still counts as a generated class.
  explicit CRTTI(ClassReaderResolve const& image);
  // Copies every member unchanged (used by derived descriptors): the copy shares the owned
  // fields, so only one of the two may be shut down.
  CRTTI(const CRTTI& other) = default;
  CRTTI& operator=(const CRTTI& other) = default;
  // Runs Shutdown while the engine is running.
  virtual ~CRTTI();

  // --- Virtual operations (slot order matters to derived descriptors)
  // Trims heap lists to their size and asks fields to do the same.
  virtual void ReleaseUnusedMemory();
  // Creates the replication info of a replicated class (not for components or generated
  // classes).
  virtual void InitializeRttiReplication();
  // Script wrappers complete their data here; nothing in the base.
  virtual void ResolveScriptData() {}
  // The creation operations return null in the base; the per-class wrappers build objects.
  virtual IObject* CreateObject() const { return nullptr; }
  virtual IObject* CreateInPlace(void*) const { return nullptr; }
  virtual CRTTIObject* CreateInstance() const { return nullptr; }
  virtual SEditorData* CreateEditorData() const;
  // Differences from `other` as report lines; empty when they agree.
  virtual kvl::string_base<char> ClassWriterCompare(const CRTTI* lhs, const CRTTI* rhs, const CRTTI& other) const;
  virtual bool IsGuiComponentRTTI() const { return false; }

  // --- Registration and lifecycle
  // Runs the registration routine once; always true.
  bool Initialize();
  // Empties the descriptor: fields, registry entries, dispatchers, base links.
  void Shutdown();
  static void CheckDuplicated(bool on) { s_CheckDuplicated = on; }
  static bool s_CheckDuplicated;

  // --- Accessors
  // The name's characters; "" when empty.
  const char* GetClassNameA() const { return m_ClassName.c_str(); }
  const kvl::pstring& GetClassPName() const { return m_ClassName; }
  int GetClassID() const { return m_ClassID; }
  void InitializeClassId(int id) { m_ClassID = id; }
  int GetSizeofClass() const { return m_SizeofClass; }
  std::uint32_t GetClassFlags() const { return m_ClassFlags; }
  bool IsClassFlag(std::uint32_t bits) const { return (m_ClassFlags & bits) != 0; }
  void SetClassFlags(std::uint32_t bits) { m_ClassFlags |= bits; }
  void ClearClassFlags(std::uint32_t bits) { m_ClassFlags &= ~bits; }
  std::uint8_t GetMemCategory() const { return m_MemCategory; }
  const FieldVector& GetFields() const { return m_Fields; }
  const FieldVector& GetReplicatedFields() const { return m_ReplicatedFields; }
  const PipeVector& GetPipes() const { return m_Pipes; }
  const MethodVector& GetMethods() const { return m_Methods; }
  const FieldVector& GetAllPStorageFields() const { return m_MyAndBasePStorageFields; }
  const FieldVector& GetAllSaveGameFields() const { return m_MyAndBaseSaveGameFields; }
  const kvl::vector<SMyAndBaseField>& GetMyAndBaseFields() const { return m_MyAndBaseFields; }
  const ClassVector& GetInterfaces() const { return m_Interfaces; }
  const ClassVector& GetImplementingClasses() const { return m_ImplementingThis; }
  // Declares an interface of this class; null is ignored.
  void AddInterface(const CRTTI* iface);
  // Records a class implementing this interface; null is ignored.
  void AddImplementation(const CRTTI* cls);
  const cbs::msg::StaticMessagePipeSet& GetMessagePipeSet() const { return m_MessagePipeSet; }
  const cbs::prop::StaticPropertySet& GetPropertySet() const { return m_PropertySet; }
  const kvl::string_base<char>& GetPrefabName() const { return m_PrefabName; }
  void SetPrefabName(const kvl::string_base<char>& name) { m_PrefabName = name; }
  const kvl::pstring& GetPrefabTemplate() const { return m_PrefabTemplate; }
  void SetPrefabTemplate(const kvl::pstring& name) { m_PrefabTemplate = name; }
  const rtti::Type* GetRttiTypeObject() const { return m_NewRttiType; }
  void SetRttiTypeObject(const rtti::Type* type) { m_NewRttiType = type; }
  const CRTTI* GetNativeClass() const { return m_pNativeClass; }
  void SetNativeClass(const CRTTI* native) { m_pNativeClass = native; }
  const CRTTI* GetProxyComponentClass() const { return m_ProxyComponentClass; }
  void SetProxyComponentClass(const CRTTI* proxy) { m_ProxyComponentClass = proxy; }
  CRTTI* GetBaseClassPtr() const { return m_pBaseClass; }
  CRTTI* GetChildClass() const { return m_ChildClass; }
  CRTTI* GetNextClass() const { return m_NextClass; }
  cbs::CSystemBase* GetSystem() const { return m_System; }
  void SetSystem(cbs::CSystemBase* system) { m_System = system; }
  bool HasVis() const { return m_Vis != nullptr; }
  // The class's debug-drawing list, created on first use and owned by the descriptor;
  // never null (fatal when out of memory).
  CRTTIDebugVis* GetVis();
  const CRTTIDebugVis* GetVis() const;
  Net::Repl::CRttiInfo* ToIRtti() const { return m_ReplicationInfo; }
  Net::Repl::Rtti::Serializer* RttiSerializer() const { return m_Serializer; }
  gui::CGameDataEventDispatcher* GetGuiGameDataEventDispatcher() const { return m_GuiGameDataEventDispatcher; }
  bool IsInterface() const { return IsClassFlag(CLASS_FLAG_INTERFACE); }
  bool IsAbstract() const { return IsClassFlag(CLASS_FLAG_ABSTRACT); }
  bool IsObsolete() const { return IsClassFlag(CLASS_FLAG_OBSOLETE); }
  bool RequiresMatrixChangedNotifications() const { return IsClassFlag(CLASS_FLAG_MATRIX_CHANGED_NOTIFICATIONS); }
  bool IsReplicationExclusion() const { return IsClassFlag(CLASS_FLAG_REPLICATION_EXCLUSION); }
  bool ArePresetsLoaded() const { return IsClassFlag(CLASS_FLAG_PRESETS_LOADED); }
  void SetPresetsLoaded(bool on) { on ? SetClassFlags(CLASS_FLAG_PRESETS_LOADED) : ClearClassFlags(CLASS_FLAG_PRESETS_LOADED); }
  bool IsDefaultObjectCompileTimeSupported() const { return m_GetDefaultObjectFn != nullptr; }
  // The class's default object; null when it has none.
  const CRTTIObject* GetDefaultObject() const { return m_GetDefaultObjectFn ? m_GetDefaultObjectFn() : nullptr; }
  DefaultObjectFn GetDefaultObjectFn() const { return m_GetDefaultObjectFn; }
  bool IsEngineClass() const { return IsEngineClassId(m_ClassID); }
  static bool IsEngineClassId(int id) { return id >= 0 && id < CLASS_ID_SCRIPT_FIRST; }

  // --- Hierarchy queries (false for null arguments)
  bool FromClass(const CRTTI* cls) const;
  bool FromClass(const rtti::Type& type) const;
  bool FromClass(const rtti::Type* type) const;
  // Also reports whether the walk crossed to a native class before reaching `cls`.
  bool FromClass(const CRTTI* cls, bool& viaNative) const;
  bool FromClass(int classId) const;
  bool FromClassByName(const char* name) const;
  bool FromClassOrInterface(int classId) const;
  bool FromClassOrInterface(const CRTTI* cls) const;
  bool FromClassOrInterface(const rtti::Type* type) const;
  bool FromClassOrInterfaceByName(const char* name) const;
  bool IsImplementingInterface(const CRTTI* iface) const;
  bool IsImplementingInterface(int classId) const;
  // Base classes only, starting at the native class when set; never crosses to a native.
  bool FromEngineClass(const CRTTI* cls) const;
  bool FromEngineClass(const rtti::Type& type) const;
  bool FromEngineClass(int classId) const;
  bool IsExactClass(const CRTTI* cls) const { return cls == this; }
  bool IsExactClass(const rtti::Type& type) const;
  bool IsExactClass(const rtti::Type* type) const;
  bool IsExactClass(int classId) const;
  bool FromAbstractClass() const;
  bool IsFromObsolete() const;
  bool IsReplicated() const;
  bool IsReplicationPossible() const;
  bool IsDefaultObjectRuntimeSupported() const;
  // The field's owner class is on the walk.
  bool HasField(const CRTTIField* field) const;
  // m_pBaseClass; for a script class without base, the script context's native class.
  CRTTI* GetBaseClass(const CRTTI* scriptContext) const;
  CRTTI* GetBaseClass(const CRTTI* scriptContext, bool& isNative) const;
  // The next class of the class chain started at `start` after `current`; null at the end.
  static const CRTTI* NextOnChain(const CRTTI* start, const CRTTI* current, bool* crossedToNative = nullptr);
  // Calls `visit` on this class and on each class GetBaseClass(scriptContext) yields; a
  // false answer ends the walk.
  void TraverseHierarchy(kvl::function_ref<bool(const CRTTI*)> visit, const CRTTI* scriptContext) const;
  // Ascending byte-wise (unsigned) name order.
  static bool NameGreater(const CRTTI* a, const CRTTI* b);
  // The name after the last ':'.
  kvl::string_view_base<char> GetClassNameWithoutNamespace() const;

  // --- Copying field values (this class's own fields only)
  bool CopyFields(CRTTIObject* dst, const CRTTIObject* src, bool withPointers) const;
  bool CopyPointerFields(CRTTIObject* dst, const CRTTIObject* src) const;
  bool ExchangePointerFields(CRTTIObject* a, CRTTIObject* b) const;

  // Reads a class metadata string ("f:REPLICATE;"); false for a malformed item.
  bool ParseInfoString(const char* info);

  // --- Field tables
  // Appends the field (pipe fields to the pipes) and makes this class its owner.
  void AddField(CRTTIField* field);
  // Appends a field defined outside the class; the owner is left unchanged.
  void AddExternalField(const CRTTIField* field);
  // Removes every occurrence (last element moved into the gap); null is ignored.
  void RemoveField(const CRTTIField* field);
  // Deletes every field and pipe and empties the derived tables.
  void ClearFieldsList();
  void GetAllFields(AllFieldsVector& out) const;
  void GetAllFieldsAndPipes(AllFieldsVector& out) const;
  // This class's own field whose data range starts at `offset`; null when none.
  const CRTTIField* FindFieldAtOffset(unsigned offset) const;
  // Exact name; hashed in a running game, else linear along the walk. Null when none.
  const CRTTIField* FindField(const char* name) const;
  const CRTTIField* FindField(kvl::string_view_base<char> name) const;
  const CRTTIField* FindField(const kvl::pstring& name) const;
  // Index 0xFFFF searches and stores the position; another index checks only that slot.
  const CRTTIField* FindField(kvl::pstring name, unsigned short& index) const;
  const CRTTIField* FindRenamedField(const char* name) const;
  const CRTTIField* FindRenamedField(kvl::string_view_base<char> name) const;
  const CRTTIField* FindRenamedField(const kvl::pstring& name) const;
  // Current name first, then former name; null for an empty name.
  const CRTTIField* FindFieldIncludingAliases(const char* name) const;
  const CRTTIField* FindFieldIncludingAliases(kvl::string_view_base<char> name) const;
  const CRTTIField* FindFieldIncludingAliases(const kvl::pstring& name) const;
  void ResolveMyAndBaseFields();
  void ReResolveMyAndBaseFields();
  void ResolvePStorageAndSaveGameFields();
  void ResolveHiddenFields();
  void HideField(const char* name);
  void UnhideField(const char* name);
  void OverrideField(const char* name);
  bool IsFieldHidden(const CRTTIField* field) const;
  // Editor order: root class fields first, this class's own last; hidden fields left out.
  void GetFieldsToEdit(FieldList& out) const;
  void GetFieldsToEditUnsorted(FieldList& out) const;
  void SetForcedToSaveField(const CRTTIField& field, bool on);
  bool IsSetFieldForcedToSave(const CRTTIField& field) const;
  SEditorData* EditorData();
  const SEditorData* GetEditorData() const;
  // The name index of this class's walk (built or refreshed on use). Never fails.
  const rtti::detail::FieldNameIndex& GetFieldNameIndex() const { return m_FieldNameIndex.Get(this); }
  // Changes whenever this class's own field table changes.
  std::uint64_t GetFieldTableVersion() const { return m_FieldNameIndex.GetVersion(); }
  // Signed 32-bit name hash: h = h * 41 + c over signed chars.
  static std::int32_t HashName(const char* name, std::size_t length);

  // --- Native fields visible to game script (RttiFieldRegistration.cpp): build the field at
  // `offset` with optional accessors, mark it game-script, initialise and add it. A bad
  // metadata string is fatal like any field registration.
  CRTTIField* AddNativeFieldInt(int offset, const char* name, const char* info,
                                void (*getter)(const CRTTIObject*, int&) = nullptr,
                                bool (*setter)(CRTTIObject*, const int&) = nullptr);
  CRTTIField* AddNativeFieldUInt(int offset, const char* name, const char* info,
                                 void (*getter)(const CRTTIObject*, unsigned int&) = nullptr,
                                 bool (*setter)(CRTTIObject*, const unsigned int&) = nullptr);
  CRTTIField* AddNativeFieldFloat(int offset, const char* name, const char* info,
                                  void (*getter)(const CRTTIObject*, float&) = nullptr,
                                  bool (*setter)(CRTTIObject*, const float&) = nullptr);
  CRTTIField* AddNativeFieldVec2(int offset, const char* name, const char* info,
                                 void (*getter)(const CRTTIObject*, vec2&) = nullptr,
                                 bool (*setter)(CRTTIObject*, const vec2&) = nullptr);
  CRTTIField* AddNativeFieldVec4(int offset, const char* name, const char* info,
                                 void (*getter)(const CRTTIObject*, vec4&) = nullptr,
                                 bool (*setter)(CRTTIObject*, const vec4&) = nullptr);
  CRTTIField* AddNativeFieldBool(int offset, const char* name, const char* info,
                                 void (*getter)(const CRTTIObject*, bool&) = nullptr,
                                 bool (*setter)(CRTTIObject*, const bool&) = nullptr);
  CRTTIField* AddNativeFieldString(int offset, const char* name, const char* info,
                                   void (*getter)(const CRTTIObject*, kvl::string_base<char>&) = nullptr,
                                   bool (*setter)(CRTTIObject*, const kvl::string_base<char>&) = nullptr);

  // --- Replication set-up (network pass, three stages)
  // Creates the serializer when the class replicates or has replicated fields.
  void CreateRttiSerialization();
  // Orders replicated fields, links the base serializer and fills ranges and field lists.
  void PreInitializeRttiSerialization();
  // Sums the fixed-size part of the buffer along the serializer chain.
  void InitializeRttiSerialization();

  // --- Methods (see CRTTIMethod)
  void AddMethod(const CRTTIMethod* method);
  // Along the class chain; null when none has that name.
  const CRTTIMethod* FindMethod(const char* name) const;

  // --- Events, pipes and dispatchers (not owned: events; owned: dispatchers)
  void AddEventField(rtti::CRTTIEventField* field);
  void AddEventHandler(rtti::CRTTIEventHandler* handler);
  // Along the class chain; null when none has the id (or, with a message id, carries
  // another message).
  const rtti::CRTTIEventField* FindEventField(std::uint64_t id) const;
  const rtti::CRTTIEventField* FindEventField(std::uint64_t id, std::uint64_t messageId) const;
  const rtti::CRTTIEventHandler* FindEventHandler(std::uint64_t id) const;
  const rtti::CRTTIEventHandler* FindEventHandler(std::uint64_t id, std::uint64_t messageId) const;
  // The pipe field with that interned name along the chain; null when none.
  const CRTTIFieldMessagePipe* FindPipe(const kvl::pstring& name) const;
  // Index 0xFFFF searches and stores the position; another index checks only that slot.
  const CRTTIFieldMessagePipe* FindPipe(const kvl::pstring& name, unsigned short& index) const;
  // This class's dispatcher for the pipe key, created empty when missing. Never null.
  cbs::msg::RttiMessageDispatcher* GetMessageDispatcherForPipe(unsigned long long key);
  // The nearest dispatcher for the key along base classes; a shared empty one when none.
  const cbs::msg::RttiMessageDispatcher* FindMessageDispatcherForPipe(unsigned long long key) const;
  void CreateGuiGameDataEventDispatcher();
  // Replaces this class's GUI dispatcher by a copy of `from`'s (none when it has none).
  void CopyGuiGameDataEventDispatcher(const CRTTI* from);
  // Creates this class's GUI dispatcher and takes over the bases' messages it does not
  // handle; once per class.
  void ResolveGuiGameDataEventDispatchers();

 protected:
  const rtti::Type* m_NewRttiType = nullptr;
  kvl::pstring m_ClassName;
  std::int32_t m_ClassID = 0;
  std::int32_t m_SizeofClass = 0;
  std::uint32_t m_ClassFlags = 0;
  std::uint8_t m_MemCategory = 0;
  FieldVector m_Fields;
  FieldVector m_ReplicatedFields;
  PipeVector m_Pipes;
  MethodVector m_Methods;
  kvl::vector<rtti::CRTTIEventHandler*, kvl::vector_allocators::heap_allocator<rtti::CRTTIEventHandler*>, 1>
      m_EventHandlers;
  kvl::vector<rtti::CRTTIEventField*, kvl::vector_allocators::heap_allocator<rtti::CRTTIEventField*>, 1>
      m_EventFields;
  kvl::pstring m_PrefabTemplate;
  kvl::string_base<char> m_PrefabName;
  cbs::msg::StaticMessagePipeSet m_MessagePipeSet;
  cbs::prop::StaticPropertySet m_PropertySet;
  kvl::vector<SMyAndBaseField> m_MyAndBaseFields;
  FieldVector m_MyAndBasePStorageFields;
  FieldVector m_MyAndBaseSaveGameFields;
  ClassVector m_Interfaces;
  ClassVector m_ImplementingThis;
  RegisterFn m_RTTIInitFunction = nullptr;
  DefaultObjectFn m_GetDefaultObjectFn = nullptr;
  const CRTTI* m_pNativeClass = nullptr;
  const CRTTI* m_ProxyComponentClass = nullptr;
  CRTTI* m_pBaseClass = nullptr;
  CRTTI* m_ChildClass = nullptr;
  CRTTI* m_NextClass = nullptr;
  cbs::CSystemBase* m_System = nullptr;
  // Made on first GetVis, which is also offered on constant descriptors.
  mutable CRTTIDebugVis* m_Vis = nullptr;
  Net::Repl::CRttiInfo* m_ReplicationInfo = nullptr;
  Net::Repl::Rtti::Serializer* m_Serializer = nullptr;
  kvl::vector<SPipeDispatcher> m_PipeDispatchers;
  gui::CGameDataEventDispatcher* m_GuiGameDataEventDispatcher = nullptr;
  SEditorData* m_EditorData = nullptr;

 private:
  static bool EatWhiteChars(char*& cursor);
  void PrepareReplicatedFields();
  void DeleteReplicationData();
  void DeleteDispatchers();

  rtti::detail::FieldNameIndexSlot m_FieldNameIndex;
};
