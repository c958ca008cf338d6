#pragma once
// Audio::EventSystem, least form: start-up on a back end, and the payload calls module
// loading makes. Only the null back end exists on this platform: a start on another back
// end fails, and the game falls back to the null one (see AudioStartup.h). Payloads are
// loaded the moment they are asked for, so every state query answers "loaded" (code 1).
// The event system proper (banks, events, the sound back end) replaces this class in place.
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Audio {

// What the event system starts with.
struct SAudioStartupDesc {
  std::int32_t m_BackEnd = 0;  // 1 for the "WWISE" configuration, else 0
  char m_ApplicationName[65] = {};  // at most 64 characters
  char m_Language[4] = {};          // speech language code, 3 characters
  std::uint16_t m_SpanCount = 0;
  bool m_AsyncIo = false;
};

class EventSystem {
 public:
  explicit EventSystem(bool nullBackEnd = true) : m_NullBackEnd(nullBackEnd) {}

  // Starts on the back end; 0 on success, non-zero when the back end cannot start (every
  // back end but the null one, here).
  int Start(const SAudioStartupDesc& desc) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Desc = desc;
    m_Started = m_NullBackEnd;
    return m_Started ? 0 : 1;
  }
  // Stops the back end; nothing when not started.
  void ShutDown() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Started = false;
  }
  bool IsStarted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Started;
  }
  bool IsNullBackEnd() const { return m_NullBackEnd; }
  SAudioStartupDesc GetStartupDesc() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Desc;
  }
  // Loads a sound package by name; recorded (the null back end has nothing to read). False
  // for an empty name.
  bool LoadPackage(const char* name) {
    if (!name || !*name) return false;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Packages.emplace_back(name);
    return true;
  }
  std::vector<std::string> GetPackages() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Packages;
  }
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

  // The voice-over language ("none" mutes voice); recorded, nothing to fail.
  void SetLanguage(const char* language) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Languages.emplace_back(language ? language : "");
  }
  // The languages set, in call order.
  std::vector<std::string> GetLanguages() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Languages;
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
  bool m_NullBackEnd = true;
  bool m_Started = false;
  SAudioStartupDesc m_Desc;
  std::vector<std::string> m_Packages;
  std::vector<std::pair<std::string, int>> m_PayloadRequests;
  std::vector<std::string> m_GlobalEvents;
  std::vector<std::string> m_Languages;
};

}  // namespace Audio

// The process's audio event system; null until the audio start-up makes one (not owned here).
inline Audio::EventSystem* g_pAudioEventSystem = nullptr;
