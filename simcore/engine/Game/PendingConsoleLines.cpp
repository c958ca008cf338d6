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
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '/') {
      // Nothing ever consumes these; keeping them would grow the queue for the whole run
      // and re-walk them every tick.
      SC_LOG_WARNING("PendingConsoleLines: no handler for line '{}'; dropped", line);
    } else if (!line.empty() && line[0] == '.') {
      console.ExecuteLine(line.c_str() + 1);
    } else if (scriptConsole) {
      scriptConsole(user, line.c_str());
    } else {
      SC_LOG_WARNING("PendingConsoleLines: no game-script console for line '{}'; dropped", line);
    }
  }
  // Lines queued by the commands themselves stay in m_Lines for the next tick.
}
