#pragma once
// CVideoDecodeManager, least form: video decoding's start-up, language and shut-down. No
// video can be opened on this platform yet; the manager keeps whether it runs and the
// language its audio tracks and subtitles would use. `g_VideoDecodeManager` is the one
// instance. Header-only.
#include <mutex>
#include <string>

class CVideoDecodeManager {
 public:
  // Starts decoding with the game's locale code (null reads as empty); a second start only
  // takes the new locale.
  void StartUp(const char* locale) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Started = true;
    m_Locale = locale ? locale : "";
  }
  // The language of video audio tracks and subtitles; kept even before StartUp.
  void SetLocale(const char* locale) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Locale = locale ? locale : "";
  }
  // Stops decoding and forgets the locale; nothing when not started.
  void ShutDown() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Started = false;
    m_Locale.clear();
  }
  bool IsStarted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Started;
  }
  std::string GetLocale() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Locale;
  }

 private:
  mutable std::mutex m_Lock;
  bool m_Started = false;
  std::string m_Locale;
};

inline CVideoDecodeManager g_VideoDecodeManager;
