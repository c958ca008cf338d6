#include "simcore/engine/Game/PendingConsoleLines.h"

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Console/CEngineConsole.h"

void CPendingConsoleLines::Add(const char* line) {
  if (!line) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_Lines.emplace_back(line);
}

void CPendingConsoleLines::SetPaused(bool paused) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_Paused = paused;
}

std::size_t CPendingConsoleLines::Size() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_Lines.size();
}

void CPendingConsoleLines::RunQueued(CEngineConsole& console, FScriptConsoleLine scriptConsole, void* user) {
  // Recursive: a command may queue further lines; they wait for the next tick.
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Paused) return;
  std::vector<std::string> lines;
  lines.swap(m_Lines);
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '/') {
      kept.push_back(line);
    } else if (!line.empty() && line[0] == '.') {
      console.ExecuteLine(line.c_str() + 1);
    } else if (scriptConsole) {
      scriptConsole(user, line.c_str());
    } else {
      SC_LOG_WARNING("PendingConsoleLines: no game-script console for line '{}'; dropped", line);
    }
  }
  kept.insert(kept.end(), m_Lines.begin(), m_Lines.end());
  m_Lines.swap(kept);
}
