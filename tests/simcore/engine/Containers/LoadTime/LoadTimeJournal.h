#pragma once
// The record that the test libraries' globals write while they are built and destroyed.
#include <string>
#include <vector>

namespace qe::test {

// Appends one entry; safe from any thread.
void LoadTimeJournalAdd(const std::string& entry);
// Returns the entries so far and empties the journal.
std::vector<std::string> LoadTimeJournalTake();

// A global that writes "+name" when built and "-name" when destroyed.
class LoadTimeTracer {
 public:
  explicit LoadTimeTracer(const char* name) : m_Name(name) { LoadTimeJournalAdd(std::string("+") + m_Name); }
  ~LoadTimeTracer() { LoadTimeJournalAdd(std::string("-") + m_Name); }
  LoadTimeTracer(const LoadTimeTracer&) = delete;
  LoadTimeTracer& operator=(const LoadTimeTracer&) = delete;

 private:
  const char* m_Name;
};

}  // namespace qe::test
