#include "simcore/engine/GameTools/CDebugSymbolCaller.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

const CRTTI* SymbolFindClass(const char* className) {
  if (!className || !*className) return nullptr;
  return GetRTTIManager()->FindScriptClass(className, CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK);
}

// The field as the object's own class declares it (the object may be of a derived class).
const CRTTIField* SymbolFindField(const CRTTIObject* object, const char* memberName) {
  if (!object || !memberName || !*memberName) return nullptr;
  const CRTTI* cls = object->GetRTTI();
  return cls ? cls->FindField(memberName) : nullptr;
}

}  // namespace

std::string CDebugSymbolCaller::PrepareCall(const char* className, const char* functionName,
                                            const std::vector<std::string>& args) {
  m_Prepared = nullptr;
  const CRTTI* cls = SymbolFindClass(className);
  if (!cls) return "No such class";
  const CRTTIMethod* method = functionName ? cls->FindMethod(functionName) : nullptr;
  if (!method) return "No such function";
  if (!args.empty()) return "Too many parameters";
  m_Prepared = method;
  return std::string();
}

std::string CDebugSymbolCaller::CallPrepared(CRTTIObject* object, const char*, const char*) {
  if (!m_Prepared || !object) return std::string();
  m_Prepared->InvokeAsVoid(object);
  return "void";
}

std::string CDebugSymbolCaller::GetMemberText(const CRTTIObject* object, const char*, const char* memberName,
                                              const char*) const {
  const CRTTIField* field = SymbolFindField(object, memberName);
  if (!field) return std::string();
  return const_cast<CRTTIField*>(field)->ToString(object).c_str();
}

bool CDebugSymbolCaller::SetMemberText(CRTTIObject* object, const char*, const char* memberName, const char* value,
                                       const char*) const {
  const CRTTIField* field = SymbolFindField(object, memberName);
  if (!field) return false;
  field->FromString(object, value ? value : "");
  return true;
}

bool CDebugSymbolCaller::GetFieldNames(const char* className, std::vector<std::string>& out) const {
  const CRTTI* cls = SymbolFindClass(className);
  if (!cls) return false;
  for (const CRTTI* c = cls; c; c = c->GetBaseClassPtr())
    for (const CRTTIField* field : c->GetFields()) out.emplace_back(field->GetName());
  return true;
}

bool CDebugSymbolCaller::GetMethodNames(const char* className, std::vector<std::string>& out) const {
  const CRTTI* cls = SymbolFindClass(className);
  if (!cls) return false;
  for (const CRTTI* c = cls; c; c = c->GetBaseClassPtr())
    for (const CRTTIMethod* method : c->GetMethods()) out.emplace_back(method->GetName());
  return true;
}
