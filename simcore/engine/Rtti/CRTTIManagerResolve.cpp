// The registry's resolve passes: what a descriptor needs from other descriptors (ids,
// native classes, base fields, implementers) is filled in once every class is known.
#include <algorithm>
#include <cstring>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "simcore/engine/CBS/Prefab/PrefabGenerator.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

namespace {

template <class Fn>
void ResolveForEveryClass(const CRTTIManager& manager, Fn fn) {
  for (const CRTTI* c : manager.GetEngineClasses()) fn(const_cast<CRTTI*>(c));
  for (const CRTTI* c : manager.GetScriptClasses()) fn(const_cast<CRTTI*>(c));
}

}  // namespace

void CRTTIManager::RunResolvePasses() {
  ResolveClassIds();
  ResolveNatives();
  ResolveProxyComponentClasses();
  ResolvePrefabTemplate();
  ResolveInterfaces();
  ResolveFieldsUserParams();
  ResolveHiddenFields();
  ResolveMyAndBaseFields();
  ResolvePStorageAndSaveGameFields();
  ResolveScriptData();
  ResolveGuiGameDataEventDispatchers();
  ResolveNetInfo();
  GenerateProxyComponentsRtti();
  ReleaseUnusedMemory();
}

void CRTTIManager::ResolveClassIds() {
  for (auto& entry : m_ScriptNameClassMap) {
    CRTTI* cls = const_cast<CRTTI*>(entry.second);
    int* counter = nullptr;
    if (cls->GetClassID() == CLASS_ID_AUTO)
      counter = &m_NextAutoClassId;
    else if (cls->GetClassID() == CLASS_ID_AUTO_HIGH)
      counter = &m_NextAutoClassIdHigh;
    if (!counter) continue;
    cls->InitializeClassId((*counter)++);
    if (m_DuplicatesMode == EDuplicatesMode::DUPLICATES_IGNORE)
      AddScriptClassIgnoreDuplicates(cls, ADD_TO_ID_MAP);
    else if (m_DuplicatesMode == EDuplicatesMode::DUPLICATES_REPLACE)
      AddScriptClassReplaceDuplicates(cls, ADD_TO_ID_MAP);
  }
}

const CRTTI* CRTTIManager::ResolveNative(CRTTI* cls) {
  if (cls->GetNativeClass()) return cls->GetNativeClass();
  CRTTI* base = cls->GetBaseClassPtr();
  if (!base) return nullptr;
  const CRTTI* native = ResolveNative(base);
  cls->SetNativeClass(native);
  return native;
}

void CRTTIManager::ResolveNatives() {
  for (const CRTTI* c : m_ScriptClasses) {
    CRTTI* cls = const_cast<CRTTI*>(c);
    if (!cls->GetNativeClass() && cls->GetBaseClassPtr()) cls->SetNativeClass(ResolveNative(cls->GetBaseClassPtr()));
  }
}

const CRTTI* CRTTIManager::ResolveProxyCompoennt(CRTTI* cls) {
  if (cls->GetProxyComponentClass()) return cls->GetProxyComponentClass();
  CRTTI* base = cls->GetBaseClassPtr();
  if (!base) return nullptr;
  const CRTTI* proxy = ResolveProxyCompoennt(base);
  cls->SetProxyComponentClass(proxy);
  return proxy;
}

void CRTTIManager::ResolveProxyComponentClasses() {
  for (const CRTTI* c : m_ScriptClasses) {
    CRTTI* cls = const_cast<CRTTI*>(c);
    if (!cls->GetProxyComponentClass() && cls->GetBaseClassPtr())
      cls->SetProxyComponentClass(ResolveProxyCompoennt(cls->GetBaseClassPtr()));
  }
}

const kvl::pstring& CRTTIManager::ResolvePrefabTemplate(CRTTI* cls) {
  if (!cls->GetPrefabTemplate().empty() || !cls->GetBaseClassPtr()) return cls->GetPrefabTemplate();
  cls->SetPrefabTemplate(ResolvePrefabTemplate(cls->GetBaseClassPtr()));
  return cls->GetPrefabTemplate();
}

void CRTTIManager::ResolvePrefabTemplate() {
  for (const CRTTI* c : m_ScriptClasses) {
    CRTTI* cls = const_cast<CRTTI*>(c);
    if (cls->GetPrefabTemplate().empty() && cls->GetBaseClassPtr())
      cls->SetPrefabTemplate(ResolvePrefabTemplate(cls->GetBaseClassPtr()));
  }
}

void CRTTIManager::ResolveInterfaces() {
  for (const CRTTI* s : m_ScriptClasses)
    for (const CRTTI* c = s; c; c = c->GetBaseClassPtr())
      for (const CRTTI* iface : c->GetInterfaces())
        if (iface) const_cast<CRTTI*>(iface)->AddImplementation(s);
}

void CRTTIManager::ResolveFieldsUserParams() {
  static const char kTipsFile[] = "EditorFieldsTips.scr";
  // The tips file is optional: without it the pass has nothing to read.
  if (!fs::exists(kTipsFile)) return;
  parser::tree* tree = parser::Parse(kTipsFile, "main", 2);
  if (!tree) return;
  for (parser::func_iterator it(tree); it; ++it)
    if (it.iequal("Tip")) SetFieldDescription(it.get_string(0), it.get_string(1), it.get_string(2));
  ValidateFieldNames();
  tree->release();
}

void CRTTIManager::ResolveHiddenFields() {
  ResolveForEveryClass(*this, [](CRTTI* c) { c->ResolveHiddenFields(); });
}

void CRTTIManager::ResolveMyAndBaseFields() {
  ResolveForEveryClass(*this, [](CRTTI* c) { c->ResolveMyAndBaseFields(); });
}

void CRTTIManager::ResolvePStorageAndSaveGameFields() {
  ResolveForEveryClass(*this, [](CRTTI* c) { c->ResolvePStorageAndSaveGameFields(); });
}

void CRTTIManager::ResolveScriptData() {
  for (const CRTTI* c : m_ScriptClasses) const_cast<CRTTI*>(c)->ResolveScriptData();
}

void CRTTIManager::ResolveGuiGameDataEventDispatchers() {
  ResolveForEveryClass(*this, [](CRTTI* c) { c->ResolveGuiGameDataEventDispatchers(); });
}

void CRTTIManager::ResolveNetInfo() {
  // Every serializer of a chain is filled before any fixed size is summed.
  for (const CRTTI* c : m_ScriptClasses) const_cast<CRTTI*>(c)->CreateRttiSerialization();
  for (const CRTTI* c : m_ScriptClasses) const_cast<CRTTI*>(c)->PreInitializeRttiSerialization();
  for (const CRTTI* c : m_ScriptClasses) {
    const_cast<CRTTI*>(c)->InitializeRttiSerialization();
    const_cast<CRTTI*>(c)->InitializeRttiReplication();
  }
}

CRTTIField* CRTTIManager::CreateVirtualFieldForIGSObjectProxy(const CRTTIField* field, unsigned flags) {
  if (!field) return nullptr;
  CRTTIField* v = field->CreateVirtualField();
  if (!v) return nullptr;
  if (v->Initialize(field->GetNameRef().as_const(), field->GetInitString().as_const(), 0x08) &&
      v->OverwriteVirtualFieldFlags(field) && v->AddVirtualFieldDestination(field, flags, nullptr))
    return v;
  delete v;
  return nullptr;
}

CRTTI* CRTTIManager::GenerateProxyRtti(const CRTTI* source, CRTTI* proxyComponentClass) {
  kvl::string_base<char> name(proxyComponentClass->GetClassNameA());
  name.append("::");
  name.append(source->GetClassNameA());
  CRTTI* proxy = new CRTTI(kvl::string_const<char>(name), proxyComponentClass,
                           static_cast<EMem::TYPE>(source->GetMemCategory()));
  proxy->SetClassFlags(CLASS_FLAG_FORCE_USAGE);
  auto mirror = [&](const CRTTIField* field) {
    CRTTIField* v = CreateVirtualFieldForIGSObjectProxy(field, 0);
    if (!v) return;
    v->SetVirtualFieldRTTI(source);
    proxy->AddExternalField(v);
    v->SetOwnerClass(proxy);
    if (source->IsFieldHidden(field)) proxy->HideField(v->GetName());
  };
  for (const CRTTI* c = source; c; c = CRTTI::NextOnChain(source, c)) {
    for (const CRTTIField* f : c->GetFields()) mirror(f);
    for (const CRTTIFieldMessagePipe* p : c->GetPipes()) mirror(p);
  }
  if (m_DuplicatesMode == EDuplicatesMode::DUPLICATES_IGNORE)
    AddScriptClassIgnoreDuplicates(proxy, ADD_ALL);
  else if (m_DuplicatesMode == EDuplicatesMode::DUPLICATES_REPLACE)
    AddScriptClassReplaceDuplicates(proxy, ADD_ALL);
  proxy->ResolveMyAndBaseFields();
  proxy->ResolvePStorageAndSaveGameFields();
  proxy->ResolveHiddenFields();
  return proxy;
}

void CRTTIManager::GenerateProxyComponentsRtti() {
  // Generated classes join the list being walked; they name no proxy class, so they stop.
  for (auto it = m_ScriptClasses.begin(); it != m_ScriptClasses.end(); ++it) {
    const CRTTI* s = *it;
    if (std::strcmp(s->GetClassNameA(), "CPropsHolderProxy") == 0 || !s->GetProxyComponentClass()) continue;
    GenerateProxyRtti(s, const_cast<CRTTI*>(s->GetProxyComponentClass()));
  }
}

void CRTTIManager::ReleaseUnusedMemory() {
  ResolveForEveryClass(*this, [](CRTTI* c) { c->ReleaseUnusedMemory(); });
}

void CRTTIManager::GeneratePrefabs() const {
  cbs::CPrefabGenerator generator;
  GeneratePrefabs(generator);
}

void CRTTIManager::GeneratePrefabs(cbs::CPrefabGenerator& generator) const {
  generator.Begin(this);
  for (const CRTTI* c : m_ScriptClasses) generator.Visit(c);
  generator.Complete();
}
