// The component system manager's priority script and its console commands.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlObject.h"
#include "platform/basekit/fs/file.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Console/SCommandParam.h"

namespace cbs {

namespace {

constexpr const char* kCsmPriorityScript = "CBSBaseObjectPriorityScript.scr";

// "%u" and at most 65535; false otherwise.
bool CsmReadUpdates(const char* text, unsigned short& out) {
  unsigned value = 0;
  if (text == nullptr || std::sscanf(text, "%u", &value) != 1 || value > 0xFFFFu) return false;
  out = static_cast<unsigned short>(value);
  return true;
}

ECommandError CsmDumpFrameSkipSettings(CParamList&) {
  CComponentSystemManager::Get().DumpFrameSkipSettings();
  return ECommandError_Ok;
}

ECommandError CsmSetFrameUpdates(CParamList& params) {
  if (params.Count() != 2) return ECommandError_TooFewParameters;
  const char* name = params.Text(0);
  unsigned short updates = 0;
  if (name == nullptr || *name == 0 || !CsmReadUpdates(params.Text(1), updates)) return ECommandError_InvalidParameter;
  CComponentSystemManager& manager = CComponentSystemManager::Get();
  // An unknown name changes nothing, so it must not read as success.
  if (manager.Find(name) == nullptr) return ECommandError_InvalidParameter;
  manager.SetFrameUpdates(name, updates);
  return ECommandError_Ok;
}

ECommandError CsmSetFrameSettings(CParamList& params) {
  if (params.Count() != 3) return ECommandError_TooFewParameters;
  const char* name = params.Text(0);
  unsigned short interval = 0;
  unsigned short offset = 0;
  if (name == nullptr || *name == 0 || !CsmReadUpdates(params.Text(1), interval) ||
      !CsmReadUpdates(params.Text(2), offset))
    return ECommandError_InvalidParameter;
  return CComponentSystemManager::Get().SetFrameSettings(name, interval, offset) ? ECommandError_Ok
                                                                                 : ECommandError_InvalidParameter;
}

// The registry names while the first argument is typed; nothing for later ones.
void CsmCompleteSystemName(const SCommandLineInput& input, kvl::vector<kvl::string_base<char>>& suggestions) {
  if (input.m_Line == nullptr) return;
  const std::size_t length = std::strlen(input.m_Line);
  const std::size_t caret = input.m_Caret < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(input.m_Caret), length);
  int tokens = 0;
  bool inToken = false;
  for (std::size_t i = 0; i < caret; ++i) {
    const bool space = input.m_Line[i] == ' ' || input.m_Line[i] == '\t';
    if (!space && !inToken) ++tokens;
    inToken = !space;
  }
  // Token 0 is the command itself; the first argument is token 1, begun or about to begin.
  const int argument = inToken ? tokens - 1 : tokens;
  if (argument != 1) return;
  for (const CComponentSystemManager::SEntry& e : CComponentSystemManager::Get().GetEntries())
    suggestions.push_back(kvl::string_base<char>(e.m_Name));
}

}  // namespace

bool CComponentSystemManager::LoadPriorityFromFile() {
  fs::file file;
  if (!file.open(kCsmPriorityScript, fs::file::MODE_READ)) return false;
  const std::int64_t length = file.length();
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0u, '\0');
  text.resize(file.read(text.data(), text.size()));
  file.close();

  CYamlObject root;
  if (!CYamlObject::Parse(text, root)) return false;
  if (root.IsMap()) {
    for (std::size_t i = 0; i < root.Size(); ++i) {
      const CYamlObject& key = root.KeyAt(i);
      const CYamlObject& value = root.At(i);
      int priority = 0;
      if (!key.IsString() || !value.IsScalar() || std::sscanf(value.GetString().c_str(), "%d", &priority) != 1) continue;
      m_Priorities.push_back(PriorityEntry{key.GetString(), priority});
    }
  }
  // A name listed twice ends with its later value here (registration took the earlier one).
  for (const PriorityEntry& p : m_Priorities) {
    for (SEntry& e : m_Entries) {
      if (p.m_Name == e.m_Name) {
        e.m_Priority = p.m_Priority;
        break;
      }
    }
  }
  // The lists keep their order until the next merge sorts them.
  for (std::vector<CallableEntry>* list : {&m_Callables, &m_CallableSystems})
    for (CallableEntry& c : *list) c.m_Priority = PriorityOf(c.m_System);
  return true;
}

void CComponentSystemManager::RegisterCommands() {
  if (CEngineConsole* console = CEngineConsole::Instance()) RegisterCommands(*console);
}

void CComponentSystemManager::RegisterCommands(IEngineConsole& console) {
  console.RegisterCommand(&CsmDumpFrameSkipSettings, "CBS_DumpSystemFrameSkipSettings", nullptr, 0, kvl::lstring(),
                          &ParamHelpCallbackDefault, nullptr);
  const SCommandParam updates[] = {SCommandParam(EVariable_String, ""), SCommandParam(EVariable_Int, "")};
  const SCommandParam settings[] = {SCommandParam(EVariable_String, ""), SCommandParam(EVariable_Int, ""),
                                    SCommandParam(EVariable_Int, "")};
  console.RegisterCommand(&CsmSetFrameUpdates, "CBS_SetSystemFrameUpdates", updates, 2, kvl::lstring(),
                          &CsmCompleteSystemName, nullptr);
  console.RegisterCommand(&CsmSetFrameSettings, "CBS_SetSystemFrameSettings", settings, 3, kvl::lstring(),
                          &CsmCompleteSystemName, nullptr);
}

void CComponentSystemManager::UnregisterCommands(IEngineConsole& console) {
  console.UnregisterCommand(&CsmDumpFrameSkipSettings);
  console.UnregisterCommand(&CsmSetFrameUpdates);
  console.UnregisterCommand(&CsmSetFrameSettings);
}

}  // namespace cbs
