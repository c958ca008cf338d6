#pragma once
// Audio::EventSystem, least form: the payload calls module loading makes. Payloads are
// loaded the moment they are asked for, so every state query answers "loaded" (code 1).
// The event system proper (banks, events, the sound back end) replaces this class in place.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Audio {

class EventSystem {
 public:
  // Starts loading (op 0) or unloading (op 1) the named payload; recorded, nothing to fail.
  void BeginPayload(const char* name, int op) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_PayloadRequests.emplace_back(name ? name : "", op);
  }
  // The payload's data state for `kind` into `state`; answers 1 (loaded) for every name.
  int GetPayloadDataState(const char* name, int kind, int& state) const {
    static_cast<void>(name);
    static_cast<void>(kind);
    state = 3;
    return 1;
  }
  // Starts a global event by name; recorded, nothing to fail.
  void StartGlobalEvent(const char* name) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_GlobalEvents.emplace_back(name ? name : "");
  }

  // The payload requests in call order (name, op).
  std::vector<std::pair<std::string, int>> GetPayloadRequests() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_PayloadRequests;
  }
  std::vector<std::string> GetGlobalEvents() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_GlobalEvents;
  }

 private:
  mutable std::mutex m_Lock;
  std::vector<std::pair<std::string, int>> m_PayloadRequests;
  std::vector<std::string> m_GlobalEvents;
};

}  // namespace Audio

// The process's audio event system; null until the audio start-up makes one (not owned here).
inline Audio::EventSystem* g_pAudioEventSystem = nullptr;
