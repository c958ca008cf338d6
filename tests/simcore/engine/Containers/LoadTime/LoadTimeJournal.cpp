#include "tests/simcore/engine/Containers/LoadTime/LoadTimeJournal.h"

#include <mutex>

namespace qe::test {

namespace {
// Function-local so that the journal exists before any library's globals write to it.
struct LoadTimeJournalState {
  std::mutex lock;
  std::vector<std::string> entries;
};
LoadTimeJournalState& JournalState() {
  static LoadTimeJournalState* s_State = new LoadTimeJournalState();  // never destroyed: written at exit
  return *s_State;
}
}  // namespace

void LoadTimeJournalAdd(const std::string& entry) {
  LoadTimeJournalState& s = JournalState();
  std::lock_guard<std::mutex> guard(s.lock);
  s.entries.push_back(entry);
}

std::vector<std::string> LoadTimeJournalTake() {
  LoadTimeJournalState& s = JournalState();
  std::lock_guard<std::mutex> guard(s.lock);
  std::vector<std::string> out;
  out.swap(s.entries);
  return out;
}

}  // namespace qe::test
