#pragma once
// The console as other modules reach it: variables and commands.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Console/EVariable.h"
#include "simcore/engine/Console/SCommandParam.h"

class CParamList;
class CVariable;

using FConsoleCommand = ECommandError (*)(CParamList& params);
using FParamHelpCallback = void (*)(const SCommandLineInput& input,
                                    kvl::vector<kvl::string_base<char>>& suggestions);

class IEngineConsole {
 public:
  virtual ~IEngineConsole() = default;
  // A new heap variable bound to storage. Null when it cannot be allocated.
  virtual CVariable* CreateVariable(const kvl::string_base<char>& name, EVariable kind, void* storage, bool shown,
                                    bool autoReset, bool graph) = 0;
  // A new heap variable with storage from defaultText. Null when it cannot be allocated.
  virtual CVariable* CreateVariable(const kvl::string_base<char>& name, EVariable kind,
                                    const kvl::string_base<char>& defaultText, bool shown, bool autoReset,
                                    bool graph) = 0;
  // Adds a command; false for a null callback, an empty or too long name, or a null params
  // array with a non-zero count.
  virtual bool RegisterCommand(FConsoleCommand callback, const char* name, const SCommandParam* params,
                               int paramCount, kvl::lstring help, FParamHelpCallback helpCallback,
                               void* userData) = 0;
  // Removes the command registered with callback; false when there is none.
  virtual bool UnregisterCommand(FConsoleCommand callback) = 0;
};
