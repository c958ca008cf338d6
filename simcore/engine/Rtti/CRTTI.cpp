#include "simcore/engine/Rtti/CRTTI.h"

#include <cstring>

#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Gui/DataBind/GameDataEventDispatcher.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Rtti/CRTTIDebugVis.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/CRttiInfo.h"
#include "simcore/engine/Rtti/RttiSerializer.h"
#include "simcore/engine/Rtti/RttiType.h"

bool CRTTI::s_CheckDuplicated = false;

CRTTI::SEditorData::~SEditorData() { delete m_HiddenFields; }

// --- Section: construction and lifecycle

CRTTI::CRTTI(const char* name, int classId, RegisterFn registerFn, CRTTI* baseClass, const CRTTI* nativeClass,
             IScriptManager*, bool isInterface, bool isAbstract, bool isGameObject, int sizeofClass,
             EMem::TYPE memCategory, bool keepLinks, DefaultObjectFn defaultObjectFn)
    : m_ClassName(name ? name : ""),
      m_ClassID(classId),
      m_SizeofClass(sizeofClass),
      m_MemCategory(memCategory),
      m_RTTIInitFunction(registerFn),
      m_GetDefaultObjectFn(defaultObjectFn),
      m_pNativeClass(nativeClass) {
  // Links are never kept from the storage's earlier bytes: a derived class that linked
  // itself into a not-yet-constructed base would rely on bytes surviving construction,
  // which the compiler does not guarantee. Bases are always built first (their GetSTTI()
  // runs while the derived constructor's arguments are evaluated), so nothing is lost.
  (void)keepLinks;
  m_ClassFlags = isInterface ? static_cast<std::uint32_t>(CLASS_FLAG_INTERFACE) : 0u;
  if (isAbstract) m_ClassFlags |= CLASS_FLAG_ABSTRACT;
  if (isGameObject) m_ClassFlags |= CLASS_FLAG_GAME_OBJECT;
  m_pBaseClass = baseClass;
  if (baseClass) {
    m_NextClass = baseClass->m_ChildClass;
    baseClass->m_ChildClass = this;
  }
  m_MessagePipeSet.Bind(this);

  CRTTIManager* manager = GetRTTIManager();
  // Generated descriptors are registered by their creator, never here.
  if (classId == CLASS_ID_UNREGISTERED || classId == CLASS_ID_GENERATED) return;
  if (classId == CLASS_ID_AUTO || classId == CLASS_ID_AUTO_HIGH)
    manager->AddScriptClass(this, CRTTIManager::ADD_TO_LIST | CRTTIManager::ADD_TO_NAME_MAP);
  else if (IsEngineClassId(classId))
    manager->AddEngineClass(this);
  else
    manager->AddScriptClass(this, CRTTIManager::ADD_ALL);
}

CRTTI::CRTTI(kvl::string_const<char> name, CRTTI* baseClass, EMem::TYPE memCategory)
    : m_ClassName(name), m_ClassID(CLASS_ID_GENERATED), m_MemCategory(memCategory), m_pBaseClass(baseClass) {
  if (baseClass) {
    m_SizeofClass = baseClass->m_SizeofClass;
    m_System = baseClass->m_System;
  }
  m_MessagePipeSet.Bind(this);
}

CRTTI::~CRTTI() {
  if (g_EngineRunning) {
    Shutdown();
  } else {
    // After the engine has stopped, the registry is not touched, but the replication data this
    // descriptor alone owns is still freed, so a late unload leaks nothing.
    DeleteReplicationData();
  }
  delete m_EditorData;
  m_EditorData = nullptr;
}

bool CRTTI::Initialize() {
  if (RegisterFn fn = m_RTTIInitFunction) {
    m_RTTIInitFunction = nullptr;
    fn(this);
  }
  return true;
}

void CRTTI::Shutdown() {
  ClearFieldsList();
  delete m_Vis;
  m_Vis = nullptr;
  delete m_ReplicationInfo;
  m_ReplicationInfo = nullptr;
  if (m_ClassID != CLASS_ID_UNREGISTERED) {
    CRTTIManager* manager = GetRTTIManager();
    if (m_ClassID == CLASS_ID_AUTO || m_ClassID == CLASS_ID_AUTO_HIGH || m_ClassID > 0xFFFF)
      manager->RemoveScriptClass(this);
    else
      manager->RemoveEngineClass(this);
  }
  // Dispatchers are deleted here; the table itself stays until destruction.
  for (SPipeDispatcher& e : m_PipeDispatchers) {
    delete e.m_Dispatcher;
    e.m_Dispatcher = nullptr;
  }
  if (m_pBaseClass) {
    for (CRTTI** link = &m_pBaseClass->m_ChildClass; *link; link = &(*link)->m_NextClass) {
      if (*link == this) {
        *link = m_NextClass;
        break;
      }
    }
  }
  for (CRTTI* child = m_ChildClass; child; child = child->m_NextClass) child->m_pBaseClass = nullptr;
  m_Methods.clear();
  m_EventHandlers.clear();
  m_EventFields.clear();
  m_Interfaces.clear();
  m_ImplementingThis.clear();
  DeleteReplicationData();
  DeleteDispatchers();
  delete m_EditorData;
  m_EditorData = nullptr;
}

CRTTI::SEditorData* CRTTI::CreateEditorData() const { return new SEditorData(); }

void CRTTI::AddInterface(const CRTTI* iface) {
  if (iface) m_Interfaces.push_back(iface);
}

void CRTTI::AddImplementation(const CRTTI* cls) {
  if (cls) m_ImplementingThis.push_back(cls);
}

// --- Section: class chain and hierarchy queries

const CRTTI* CRTTI::NextOnChain(const CRTTI* start, const CRTTI* current, bool* crossedToNative) {
  if (!current) return nullptr;
  if (current->m_pBaseClass) return current->m_pBaseClass;
  if (current->IsEngineClass()) return nullptr;
  // A script chain without base continues at the native class of the class the walk
  // started on; once on an engine class the walk only follows engine bases.
  const CRTTI* native = start ? start->m_pNativeClass : nullptr;
  if (native == current) return nullptr;
  if (native && crossedToNative) *crossedToNative = true;
  return native;
}

bool CRTTI::FromClass(const CRTTI* cls) const {
  if (!cls) return false;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (c == cls) return true;
  return false;
}

bool CRTTI::FromClass(const CRTTI* cls, bool& viaNative) const {
  if (!cls) return false;
  bool crossed = false;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c, &crossed)) {
    if (c == cls) {
      if (crossed) viaNative = true;
      return true;
    }
  }
  return false;
}

bool CRTTI::FromClass(const rtti::Type& type) const { return FromClass(type.m_pInfo); }
bool CRTTI::FromClass(const rtti::Type* type) const { return type && FromClass(type->m_pInfo); }

bool CRTTI::FromClass(int classId) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (c->m_ClassID == classId || (c->m_pNativeClass && c->m_pNativeClass->m_ClassID == classId)) return true;
  return false;
}

bool CRTTI::FromClassByName(const char* name) const {
  if (!name) return false;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (std::strcmp(c->GetClassNameA(), name) == 0) return true;
  return false;
}

bool CRTTI::FromClassOrInterface(int classId) const { return FromClass(classId) || IsImplementingInterface(classId); }
bool CRTTI::FromClassOrInterface(const CRTTI* cls) const { return FromClass(cls) || IsImplementingInterface(cls); }
bool CRTTI::FromClassOrInterface(const rtti::Type* type) const {
  return type && FromClassOrInterface(type->m_pInfo);
}

bool CRTTI::FromClassOrInterfaceByName(const char* name) const {
  if (FromClassByName(name)) return true;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTI* iface : c->m_Interfaces)
      if (iface && iface->FromClassByName(name)) return true;
  return false;
}

bool CRTTI::IsImplementingInterface(const CRTTI* iface) const {
  if (!iface) return false;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTI* i : c->m_Interfaces)
      if (i && i->FromClass(iface)) return true;
  return false;
}

bool CRTTI::IsImplementingInterface(int classId) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTI* i : c->m_Interfaces)
      if (i && i->FromClass(classId)) return true;
  return false;
}

bool CRTTI::FromEngineClass(const CRTTI* cls) const {
  if (!cls) return false;
  for (const CRTTI* c = m_pNativeClass ? m_pNativeClass : this; c; c = c->m_pBaseClass)
    if (c == cls) return true;
  return false;
}

bool CRTTI::FromEngineClass(const rtti::Type& type) const { return FromEngineClass(type.m_pInfo); }

bool CRTTI::FromEngineClass(int classId) const {
  for (const CRTTI* c = m_pNativeClass ? m_pNativeClass : this; c; c = c->m_pBaseClass)
    if (c->m_ClassID == classId || (c->m_pNativeClass && c->m_pNativeClass->m_ClassID == classId)) return true;
  return false;
}

bool CRTTI::IsExactClass(const rtti::Type& type) const { return type.m_pInfo == this; }
bool CRTTI::IsExactClass(const rtti::Type* type) const { return type && type->m_pInfo == this; }
bool CRTTI::IsExactClass(int classId) const {
  return m_ClassID == classId || (m_pNativeClass && m_pNativeClass->m_ClassID == classId);
}

bool CRTTI::FromAbstractClass() const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (c->IsClassFlag(CLASS_FLAG_ABSTRACT)) return true;
  return false;
}

bool CRTTI::IsFromObsolete() const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (c->IsClassFlag(CLASS_FLAG_OBSOLETE)) return true;
  return false;
}

bool CRTTI::IsReplicated() const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c)) {
    if (c->IsClassFlag(CLASS_FLAG_REPLICATED)) return true;
    if (c->IsClassFlag(CLASS_FLAG_NOT_REPLICATED)) return false;
  }
  return false;
}

bool CRTTI::IsReplicationPossible() const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (!c->m_ReplicatedFields.empty()) return true;
  return false;
}

bool CRTTI::IsDefaultObjectRuntimeSupported() const {
  for (const CRTTI* c = this; c; c = c->m_pBaseClass) {
    if (c->IsClassFlag(CLASS_FLAG_NO_DEFAULT_OBJECT)) return false;
    if (c->IsClassFlag(CLASS_FLAG_DEFAULT_OBJECT)) return true;
  }
  return false;
}

bool CRTTI::HasField(const CRTTIField* field) const { return field && FromClass(field->GetOwnerClass()); }

CRTTI* CRTTI::GetBaseClass(const CRTTI* scriptContext) const {
  bool isNative = false;
  return GetBaseClass(scriptContext, isNative);
}

CRTTI* CRTTI::GetBaseClass(const CRTTI* scriptContext, bool& isNative) const {
  if (m_pBaseClass) return m_pBaseClass;
  if (!IsEngineClass() && scriptContext && scriptContext->m_pNativeClass) {
    isNative = true;
    return const_cast<CRTTI*>(scriptContext->m_pNativeClass);
  }
  return nullptr;
}

void CRTTI::TraverseHierarchy(kvl::function_ref<bool(const CRTTI*)> visit, const CRTTI* scriptContext) const {
  for (const CRTTI* c = this; c; c = c->GetBaseClass(scriptContext))
    if (!visit(c)) return;
}

bool CRTTI::NameGreater(const CRTTI* a, const CRTTI* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a->GetClassNameA());
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b->GetClassNameA());
  while (*x && *x == *y) {
    ++x;
    ++y;
  }
  return *x < *y;
}

kvl::string_view_base<char> CRTTI::GetClassNameWithoutNamespace() const {
  const char* name = GetClassNameA();
  const char* colon = std::strrchr(name, ':');
  return kvl::string_view_base<char>(colon ? colon + 1 : name);
}

// --- Section: copying field values

namespace {
bool DescriptorIsCopyPointerField(const CRTTIField* f) {
  const ERTTIType t = f->GetType();
  return t == RTTI_TYPE_PTR || t == RTTI_TYPE_PTRLIST || t == RTTI_TYPE_PTRVECTOR;
}
}  // namespace

bool CRTTI::CopyFields(CRTTIObject* dst, const CRTTIObject* src, bool withPointers) const {
  if (!dst || !src || !dst->FromClass(this) || !src->FromClass(this)) return false;
  bool ok = true;
  for (const CRTTIField* f : m_Fields) {
    if (!withPointers && DescriptorIsCopyPointerField(f)) continue;
    if (!src->ShouldSaveField(f) || (f->GetFlags() & RTTI_FLAG_NO_COPY)) continue;
    ok = f->Copy(dst, src) && ok;
  }
  for (const CRTTIFieldMessagePipe* p : m_Pipes) {
    const CRTTIField* f = p;
    if (!src->ShouldSaveField(f) || (f->GetFlags() & RTTI_FLAG_NO_COPY)) continue;
    ok = f->Copy(dst, src) && ok;
  }
  return ok;
}

bool CRTTI::CopyPointerFields(CRTTIObject* dst, const CRTTIObject* src) const {
  if (!dst || !src || !dst->FromClass(this) || !src->FromClass(this)) return false;
  bool ok = true;
  for (const CRTTIField* f : m_Fields)
    if (DescriptorIsCopyPointerField(f) && src->ShouldSaveField(f)) ok = f->Copy(dst, src) && ok;
  return ok;
}

bool CRTTI::ExchangePointerFields(CRTTIObject* a, CRTTIObject* b) const {
  if (!a || !b || !a->FromClass(this) || !b->FromClass(this)) return false;
  bool ok = true;
  for (const CRTTIField* f : m_Fields)
    if (DescriptorIsCopyPointerField(f)) ok = f->Exchange(a, b) && ok;
  return ok;
}

CRTTIMethod::CRTTIMethod(CRTTI* owner, const char* name, VoidFn fn) : m_Name(name), m_Owner(owner), m_Fn(fn) {
  if (owner) owner->AddMethod(this);
}

// --- Section: class metadata string

bool CRTTI::EatWhiteChars(char*& cursor) {
  while (*cursor == ' ' || *cursor == '\t' || *cursor == '\n' || *cursor == '\r') ++cursor;
  return *cursor != '\0';
}

bool CRTTI::ParseInfoString(const char* info) {
  if (!info || !*info) return true;
  kvl::string_base<char> copy(info);
  char* p = const_cast<char*>(copy.c_str());
  while (EatWhiteChars(p)) {
    const char key = *p++;
    if (*p != ':') return false;
    char* value = ++p;
    char* end = std::strchr(value, ';');
    if (!end) return false;
    *end = '\0';
    if (key == 'f' || key == 'F') {
      if (std::strstr(value, "NO_REPLICATE"))
        m_ClassFlags |= CLASS_FLAG_NOT_REPLICATED;
      else if (std::strstr(value, "REPLICATE"))
        m_ClassFlags |= CLASS_FLAG_REPLICATED;
    }
    p = end + 1;
  }
  return true;
}
