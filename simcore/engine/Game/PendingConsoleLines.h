#pragma once
// The engine-wide queue of console lines waiting for the next logic tick (typed lines, lines
// from the tools facade and the host). Any thread may add; the logic tick drains.
#include <mutex>
#include <string>
#include <vector>

class CEngineConsole;

class CPendingConsoleLines {
 public:
  // Runs one line in the game-script console.
  using FScriptConsoleLine = void (*)(void* user, const char* line);

  // Appends a copy; a null line is ignored.
  void Add(const char* line);
  // While paused, the tick leaves the queue alone.
  void SetPaused(bool paused);
  std::size_t Size() const;

  // The tick's step: in order, a line starting with "/" is dropped with a warning (nothing
  // handles it); one starting with "." runs in the engine console without the dot; any other
  // goes to scriptConsole (dropped with a warning when it is null). Every line taken is
  // removed; lines queued meanwhile wait for the next tick. Does nothing while paused.
  void RunQueued(CEngineConsole& console, FScriptConsoleLine scriptConsole, void* user);

 private:
  mutable std::recursive_mutex m_Lock;
  std::vector<std::string> m_Lines;
  bool m_Paused = false;
};
