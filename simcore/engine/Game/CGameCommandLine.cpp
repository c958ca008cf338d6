// The game's command line: the argument vector and option values.
#include <unistd.h>

#include <climits>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/GameTools/CCmdLineMatcher.h"

namespace {

const core::logger::LogCategory kGameCmdLineCategory("GAME");

// The running program's path (the host module); "" when it cannot be read.
std::string CmdLineHostModulePath() {
  char path[1025];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return std::string();
  return std::string(path, static_cast<std::size_t>(n));
}

}  // namespace

void CGame::SetCommandLine(const char* text) {
  m_CommandLine = text ? text : "";
  m_ArgumentTexts.clear();
  m_Arguments.clear();
  if (m_RunMode != kRunModeEditor) m_ArgumentTexts.push_back(CmdLineHostModulePath());

  // Arguments end at a space or tab outside double quotes; the quotes themselves go.
  const char* p = m_CommandLine.c_str();
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::string argument;
    bool quoted = false;
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
      if (*p == '"')
        quoted = !quoted;
      else
        argument += *p;
    }
    m_ArgumentTexts.push_back(std::move(argument));
  }
  for (const std::string& argument : m_ArgumentTexts) {
    m_Arguments.push_back(argument.c_str());
    if (argument.compare(0, 4, "ini=") == 0) m_SettingsFilePath = argument.substr(4);
  }

  std::string joined;
  for (const std::string& argument : m_ArgumentTexts) {
    if (!joined.empty()) joined += ' ';
    joined += argument;
  }
  SC_LOGC_INFO(kGameCmdLineCategory, "arguments ({}): {}", m_Arguments.size(), joined);
}

const char* const* CGame::GetCommandLineArgs() const { return m_Arguments.empty() ? nullptr : m_Arguments.data(); }

std::string CGame::ParseCmdLineValue(const char* name) const {
  CCmdLineMatcher matcher(m_Arguments);
  if (!matcher.IsArgument(name)) return std::string();
  const char* value = matcher.ArgumentValue();
  return value ? std::string(value) : std::string();
}
