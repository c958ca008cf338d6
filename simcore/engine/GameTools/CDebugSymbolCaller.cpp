#include "simcore/engine/GameTools/CDebugSymbolCaller.h"

#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/GameTools/ToolsCallTable.h"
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

bool SymbolIsTools(const char* className) {
  return className && std::strcmp(className, CDebugSymbolCaller::kToolsClassName) == 0;
}

}  // namespace

CDebugSymbolCaller::CDebugSymbolCaller() = default;
CDebugSymbolCaller::~CDebugSymbolCaller() = default;

std::string CDebugSymbolCaller::PrepareCall(const char* className, const char* functionName,
                                            const std::vector<std::string>& args) {
  m_Prepared = nullptr;
  m_PreparedTools = nullptr;
  m_PreparedArgs.clear();
  if (SymbolIsTools(className)) {
    const SToolsCallEntry* entry = FindToolsCallEntry(functionName);
    if (!entry) return "No such function";
    if (args.size() > entry->m_ParamCount) return "Too many parameters";
    if (args.size() < entry->m_ParamCount) return "Too few parameters";
    std::vector<SToolsCallArg> converted(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      std::string error = ConvertToolsCallArg(entry->m_Params[i], args[i], converted[i]);
      if (!error.empty()) {
        SC_LOG_WARNING("CDebugSymbolCaller: argument {} '{}' of ITools::{}: {}; call refused", i + 1, args[i],
                       entry->m_Name, error);
        return error;
      }
    }
    m_PreparedTools = entry;
    m_PreparedArgs = std::move(converted);
    return std::string();
  }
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

std::string CDebugSymbolCaller::CallPrepared(ITools* tools, const char*, const char*) {
  if (!m_PreparedTools || !tools) return std::string();
  return m_PreparedTools->m_Invoke(*tools, m_PreparedArgs.data());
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
  if (SymbolIsTools(className)) return true;  // the facade has no data members
  const CRTTI* cls = SymbolFindClass(className);
  if (!cls) return false;
  for (const CRTTI* c = cls; c; c = c->GetBaseClassPtr())
    for (const CRTTIField* field : c->GetFields()) out.emplace_back(field->GetName());
  return true;
}

bool CDebugSymbolCaller::GetMethodNames(const char* className, std::vector<std::string>& out) const {
  if (SymbolIsTools(className)) {
    std::size_t count = 0;
    const SToolsCallEntry* entries = GetToolsCallEntries(count);
    for (std::size_t i = 0; i < count; ++i) out.emplace_back(entries[i].m_Name);
    return true;
  }
  const CRTTI* cls = SymbolFindClass(className);
  if (!cls) return false;
  for (const CRTTI* c = cls; c; c = c->GetBaseClassPtr())
    for (const CRTTIMethod* method : c->GetMethods()) out.emplace_back(method->GetName());
  return true;
}
