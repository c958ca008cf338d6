#pragma once
// The asset manager, least form: what the game tells it about languages. Speech languages
// are added and removed with an asset kind (1 in the editor, 3 in the game) and the
// resources' language is set once the packs have loaded. Asset compilation and tracking
// come with the resource subsystem. Header-only; thread-safe.
#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace res {

class CAssetManager {
 public:
  // Adds a speech language with its asset kind; a language already added keeps its kind.
  void AddSpeechLanguage(const char* language, int assetKind) {
    if (!language || !*language) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const auto& entry : m_Speech)
      if (entry.first == language) return;
    m_Speech.emplace_back(language, assetKind);
  }
  // Removes a speech language; nothing when it was not added.
  void RemoveSpeechLanguage(const char* language, int assetKind) {
    static_cast<void>(assetKind);
    if (!language) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    std::erase_if(m_Speech, [language](const std::pair<std::string, int>& e) { return e.first == language; });
  }
  std::vector<std::pair<std::string, int>> GetSpeechLanguages() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Speech;
  }
  // The language the loaded resources are in.
  void SetResourceLanguage(const char* language) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ResourceLanguage = language ? language : "";
  }
  std::string GetResourceLanguage() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_ResourceLanguage;
  }
  // Forgets every language (a restarted game starts afresh).
  void Clear() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Speech.clear();
    m_ResourceLanguage.clear();
  }

 private:
  mutable std::mutex m_Lock;
  std::vector<std::pair<std::string, int>> m_Speech;
  std::string m_ResourceLanguage;
};

}  // namespace res

// The process's asset manager; never null.
inline res::CAssetManager* GetAssetManager() {
  static res::CAssetManager manager;
  return &manager;
}
