#pragma once
// CDebugSymbolCaller: calls functions and reads and writes members of script objects by
// name, for the game-script console. This build answers from tables instead of the module's
// debug symbols: members are reflected fields, functions are reflected methods without
// parameters, and the class "ITools" is the tools facade with its callable operations
// (ToolsCallTable.h), whose arguments are converted from the console's texts. Owned by the
// console; one per connected game-script module.
#include <string>
#include <vector>

class CRTTI;
class CRTTIMethod;
class CRTTIObject;
class ITools;
struct SToolsCallArg;
struct SToolsCallEntry;

class CDebugSymbolCaller {
 public:
  // The class name under which the tools facade's operations are called.
  static constexpr const char* kToolsClassName = "ITools";

  CDebugSymbolCaller();
  ~CDebugSymbolCaller();
  CDebugSymbolCaller(const CDebugSymbolCaller&) = delete;
  CDebugSymbolCaller& operator=(const CDebugSymbolCaller&) = delete;

  // Readies a call of `functionName` on objects of `className` with the argument texts.
  // Returns the error text ("No such class", "No such function", "Too many parameters",
  // "Too few parameters", "Invalid vector", "Invalid parameter"), or "" when ready.
  std::string PrepareCall(const char* className, const char* functionName, const std::vector<std::string>& args);
  // Calls the prepared reflected method on `object` and returns its result as text ("void"
  // for a function without a result); "" when nothing (or a facade operation) is prepared
  // or the object is null.
  std::string CallPrepared(CRTTIObject* object, const char* className, const char* baseClassName);
  // Calls the prepared facade operation on `tools` with the converted arguments; "" when no
  // facade operation is prepared or `tools` is null.
  std::string CallPrepared(ITools* tools, const char* className, const char* baseClassName);
  // The member's value as text; "" for a null object or a member the object lacks.
  std::string GetMemberText(const CRTTIObject* object, const char* className, const char* memberName,
                            const char* baseClassName) const;
  // Assigns the member from text; false for a null object or a member the object lacks.
  bool SetMemberText(CRTTIObject* object, const char* className, const char* memberName, const char* value,
                     const char* baseClassName) const;
  // The class's member names (along its bases; for "ITools" the callable operations);
  // false when the class is not found.
  bool GetFieldNames(const char* className, std::vector<std::string>& out) const;
  bool GetMethodNames(const char* className, std::vector<std::string>& out) const;

 private:
  const CRTTIMethod* m_Prepared = nullptr;
  const SToolsCallEntry* m_PreparedTools = nullptr;
  std::vector<SToolsCallArg> m_PreparedArgs;
};
