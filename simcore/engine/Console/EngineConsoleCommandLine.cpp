// The console's command line: registering commands, running a line, usage and help.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/basekit/logger/Logger.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Console/CVariable.h"
#include "simcore/engine/Console/Detail/ConsoleCommand.h"

namespace {

constexpr char kQuotedSpace = static_cast<char>(0xFF);
constexpr char kQuotedComma = static_cast<char>(0xFE);

bool IsLineSeparator(char c) { return c == ' ' || c == ',' || c == '\r'; }

// Splits at spaces, commas and carriage returns; runs of separators collapse. Quotes keep
// their separators (hidden as 0xFF / 0xFE until the parameter is built).
std::vector<std::string> SplitConsoleLine(const char* line) {
  std::string copy = line ? line : "";
  bool inQuotes = false;
  for (char& c : copy) {
    if (c == '"' || c == '\'') {
      inQuotes = !inQuotes;
    } else if (inQuotes) {
      if (c == ' ')
        c = kQuotedSpace;
      else if (c == ',')
        c = kQuotedComma;
    }
  }
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < copy.size()) {
    while (i < copy.size() && IsLineSeparator(copy[i])) ++i;
    const std::size_t start = i;
    while (i < copy.size() && !IsLineSeparator(copy[i])) ++i;
    if (i > start) tokens.push_back(copy.substr(start, i - start));
  }
  return tokens;
}

void RestoreQuotedSeparators(char* text) {
  for (char* c = text; *c; ++c) {
    if (*c == kQuotedComma)
      *c = ',';
    else if (*c == kQuotedSpace)
      *c = ' ';
  }
}

// Renderer ownership for the whole line, so a line never runs inside the renderer's work.
class ConsoleRendererOwnership {
 public:
  ConsoleRendererOwnership() : m_Renderer(g_pRenderer) {
    if (m_Renderer) m_Renderer->AcquireOwnership(nullptr);
  }
  ~ConsoleRendererOwnership() {
    if (m_Renderer) m_Renderer->ReleaseOwnership();
  }
  ConsoleRendererOwnership(const ConsoleRendererOwnership&) = delete;
  ConsoleRendererOwnership& operator=(const ConsoleRendererOwnership&) = delete;

 private:
  CRenderer* m_Renderer;
};

}  // namespace

bool CEngineConsole::RegisterCommand(FConsoleCommand callback, const char* name, const SCommandParam* params,
                                     int paramCount, kvl::lstring help, FParamHelpCallback helpCallback,
                                     void* userData) {
  if (!callback || !name || !*name || paramCount < 0 || (paramCount > 0 && !params)) {
    SC_LOG_ERROR("EngineConsole: command '{}' rejected (callback {}, {} parameters)", name ? name : "",
                 callback ? "set" : "null", paramCount);
    return false;
  }
  if (std::strlen(name) > static_cast<std::size_t>(kMaxCommandName)) {
    SC_LOG_ERROR("EngineConsole: command name '{}' is longer than {} characters; not registered", name,
                 kMaxCommandName);
    return false;
  }
  auto* command = new SCommand();
  command->m_Params.assign(params, params + paramCount);
  command->m_UserData = userData;
  std::snprintf(command->m_Name, sizeof(command->m_Name), "%s", name);
  command->m_Callback = callback;
  if (help.m_Text) command->m_Help.assign(help.m_Text, help.m_Length);
  command->m_HelpCallback = helpCallback;
  std::lock_guard<std::recursive_mutex> lock(m_CommandLock);
  m_Commands.push_back(command);
  return true;
}

bool CEngineConsole::UnregisterCommand(FConsoleCommand callback) {
  std::lock_guard<std::recursive_mutex> lock(m_CommandLock);
  for (auto it = m_Commands.begin(); it != m_Commands.end(); ++it) {
    if ((*it)->m_Callback != callback) continue;
    delete *it;
    m_Commands.erase(it);
    return true;
  }
  return false;
}

void CEngineConsole::DeleteCommands() {
  std::lock_guard<std::recursive_mutex> lock(m_CommandLock);
  for (SCommand* command : m_Commands) delete command;
  m_Commands.clear();
}

const CEngineConsole::SCommand* CEngineConsole::FindCommand(const char* name) const {
  for (const SCommand* command : m_Commands)
    if (std::strcmp(command->m_Name, name) == 0) return command;
  return nullptr;
}

bool CEngineConsole::HasCommand(const char* name) const {
  if (!name) return false;
  std::lock_guard<std::recursive_mutex> lock(m_CommandLock);
  return FindCommand(name) != nullptr;
}

bool CEngineConsole::ExecuteLine(const char* line) {
  ConsoleRendererOwnership ownership;
  const std::vector<std::string> tokens = SplitConsoleLine(line);
  if (tokens.empty()) return true;
  const char* first = tokens[0].c_str();

  if (const SCommand* command = FindCommand(first)) {
    CParamList params(command->m_UserData);
    std::size_t declared = 0;
    for (std::size_t t = 1; t < tokens.size(); ++t, ++declared) {
      if (declared >= command->m_Params.size()) {
        ConsolePrintfNoop(this, "ERROR: too many parameters for command \"%s\"!", command->m_Name);
        return false;
      }
      SCommandParam param(command->m_Params[declared].m_Type, nullptr);
      std::snprintf(param.m_Text, sizeof(param.m_Text), "%s", tokens[t].c_str());
      char* text = param.m_Text;
      std::size_t len = std::strlen(text);
      if (len > 0 && (text[0] == '"' || text[0] == '\'')) {
        std::memmove(text, text + 1, len);  // the terminator moves too
        --len;
        if (len > 0 && (text[len - 1] == '"' || text[len - 1] == '\'')) text[--len] = 0;
      }
      RestoreQuotedSeparators(text);
      params.Append(param);
    }
    if (static_cast<std::size_t>(params.Count()) < command->m_Params.size()) {
      ConsolePrintfNoop(this, "ERROR: Not enough paramaters for command \"%s\"!", command->m_Name);
      PrintCommandUsage(*command);
    } else if (command->m_Callback(params) == ECommandError_InvalidParameter) {
      ConsolePrintfNoop(this, "ERROR: invalid parameter for command \"%s\"!", command->m_Name);
      PrintCommandUsage(*command);
    }
    return true;
  }

  if (CVariable* variable = FindVariable(first)) {
    if (variable->IsBound()) return false;
    if (tokens.size() > 1) {
      const bool locked = m_ValueLock;
      m_ValueLock = false;
      // The hidden separators must not reach the stored text.
      std::string value = tokens[1];
      RestoreQuotedSeparators(value.data());
      ParseVariableValue(variable->GetType(), variable->Value(), value.c_str());
      PrintVariableValue(variable->GetType(), variable, variable->GetDefaultText());
      m_ValueLock = locked;
    } else {
      PrintVariableValue(variable->GetType(), variable, variable->GetDefaultText());
    }
    return true;
  }

  ConsolePrintfNoop(this, "Unknown command \"%s\"", first);
  return false;
}

void CEngineConsole::ParseVariableValue(EVariable kind, void* storage, const char* text) {
  if (m_ValueLock || !storage) return;
  CVariable::ParseValueText(kind, *static_cast<IVariable::VarValue*>(storage), text);
}

void CEngineConsole::PrintVariableValue(EVariable kind, CVariable* variable, const char* defaultText) {
  if (!variable) return;
  const char* def = defaultText ? defaultText : "";
  switch (kind) {
    case EVariable_Float:
      ConsolePrintfNoop(this, "Variable value: %f (default: %s)", static_cast<double>(static_cast<const float&>(*variable)), def);
      break;
    case EVariable_Int:
      ConsolePrintfNoop(this, "Variable value: %d (default: %s)", static_cast<const int&>(*variable), def);
      break;
    case EVariable_String:
      ConsolePrintfNoop(this, "Variable value: %s (default: %s)", static_cast<const char*>(*variable), def);
      break;
    case EVariable_Long:
      ConsolePrintfNoop(this, "Variable value: %lld (default: %s)", static_cast<const long long&>(*variable), def);
      break;
    default:
      break;
  }
}

void CEngineConsole::PrintCommandUsage(const SCommand& command) {
  std::string usage = "USAGE: ";
  usage += command.m_Name;
  for (const SCommandParam& param : command.m_Params) {
    usage += ' ';
    if (!param.m_Label.empty() && param.m_Label.m_Text) {
      usage.append(param.m_Label.m_Text, param.m_Label.m_Length);
      usage += ':';
    }
    switch (param.m_Type) {
      case EVariable_Float: usage += "<float>"; break;
      case EVariable_Int: usage += "<int>"; break;
      case EVariable_String: usage += "<string>"; break;
      default: break;
    }
  }
  if (!command.m_Help.empty()) {
    usage += "     INFO: ";
    usage += command.m_Help;
  }
  ConsolePrintfNoop(this, "%s", usage.c_str());
}

bool CEngineConsole::PrintUsage(const char* name) {
  if (!name) return false;
  if (const SCommand* command = FindCommand(name)) {
    PrintCommandUsage(*command);
    return true;
  }
  CVariable* variable = FindVariable(name);
  if (!variable) return false;
  std::string usage = "USAGE: ";
  usage += variable->GetName();
  switch (variable->GetType()) {
    case EVariable_Float: usage += " float"; break;
    case EVariable_Int: usage += " int"; break;
    case EVariable_String: usage += " string"; break;
    default: break;
  }
  ConsolePrintfNoop(this, "%s", usage.c_str());
  return true;
}

void CEngineConsole::PrintHelp() {
  {
    std::lock_guard<std::recursive_mutex> lock(m_CommandLock);
    for (const SCommand* command : m_Commands) {
      std::string text = "  ";
      text += command->m_Name;
      text += ' ';
      for (const SCommandParam& param : command->m_Params) {
        switch (param.m_Type) {
          case EVariable_Float: text += "FLOAT "; break;
          case EVariable_Int: text += "INT "; break;
          case EVariable_String: text += "STRING "; break;
          case EVariable_Long: text += "LONG "; break;
          default: break;
        }
      }
      text += '|';
      text += command->m_Help;
      if (text.size() > 1023) text.resize(1023);
      ConsolePrintfNoop(this, "%s", text.c_str());
    }
  }
  for (CEngineConsolePage* page : m_Pages) {
    ConsolePrintfNoop(this, "PAGE %s", page->GetName());
    const auto& shown = page->GetShownVariables();
    for (CVariable* variable : page->GetVariables()) {
      bool isShown = false;
      for (CVariable* s : shown) isShown = isShown || s == variable;
      if (!isShown) ConsolePrintfNoop(this, "  %s ", variable->GetName());
    }
  }
}
