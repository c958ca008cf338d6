#pragma once
// CDebugSymbolCaller: calls functions and reads and writes members of script objects by
// name, for the game-script console. This build answers from the class registry instead of
// the module's debug symbols: members are reflected fields, functions are reflected methods
// without parameters. Owned by the console; one per connected game-script module.
#include <string>
#include <vector>

class CRTTI;
class CRTTIMethod;
class CRTTIObject;

class CDebugSymbolCaller {
 public:
  CDebugSymbolCaller() = default;
  CDebugSymbolCaller(const CDebugSymbolCaller&) = delete;
  CDebugSymbolCaller& operator=(const CDebugSymbolCaller&) = delete;

  // Readies a call of `functionName` on objects of `className`. Returns the error text
  // ("No such class", "No such function", "Too many parameters"), or "" when ready.
  std::string PrepareCall(const char* className, const char* functionName, const std::vector<std::string>& args);
  // Calls the prepared function on `object` and returns its result as text ("void" for a
  // function without a result); "" when nothing is prepared or the object is null.
  std::string CallPrepared(CRTTIObject* object, const char* className, const char* baseClassName);
  // The member's value as text; "" for a null object or a member the object lacks.
  std::string GetMemberText(const CRTTIObject* object, const char* className, const char* memberName,
                            const char* baseClassName) const;
  // Assigns the member from text; false for a null object or a member the object lacks.
  bool SetMemberText(CRTTIObject* object, const char* className, const char* memberName, const char* value,
                     const char* baseClassName) const;
  // The class's member names (along its bases); false when the class is not found.
  bool GetFieldNames(const char* className, std::vector<std::string>& out) const;
  bool GetMethodNames(const char* className, std::vector<std::string>& out) const;

 private:
  const CRTTIMethod* m_Prepared = nullptr;
};
