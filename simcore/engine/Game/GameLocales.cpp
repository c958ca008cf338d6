// The game's locale and speech ids: start-up choice, fallbacks, voice-over support and
// switching the speech content.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/ParamIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Audio/HighLevel/EventSystem.h"
#include "simcore/engine/Audio/HighLevel/CVideoDecodeManager.h"
#include "simcore/engine/Face/FacialExpressionManager.h"
#include "simcore/engine/Game/MountHelper.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "simcore/engine/Resources/AssetManager.h"

namespace {

constexpr std::size_t kLanguageCount = 21;
constexpr std::uint32_t kSpeechNudgeMs = 5000;
constexpr const char* kLanguageNames[kLanguageCount] = {"En", "De", "Fr", "Es", "El", "It",    "Jp",
                                                        "Pl", "Cz", "Ru", "Nl", "Br", "Cn",    "CnTr",
                                                        "Ko", "Ar", "Tr", "Th", "Pt", "Debug", "En_Attitude"};

// Index of the language named `text` (without case); 0 for unknown text.
std::size_t LocaleLanguageFromString(const std::string& text) {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    const char* name = kLanguageNames[i];
    if (text.size() == std::strlen(name) &&
        std::equal(text.begin(), text.end(), name, [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return i;
  }
  return 0;
}

std::string LocaleLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Two characters of a fallback file; "En" when it is missing or shorter.
std::string LocaleReadFallback(const char* file) {
  std::string text;
  if (!fs::load_text_file(file, text) || text.size() < 2) return "En";
  return text.substr(0, 2);
}

struct LocaleSupportTables {
  std::mutex m_Lock;
  bool m_Loaded = false;
  std::array<bool, kLanguageCount> m_Voiceover{};
  std::array<bool, kLanguageCount> m_Subtitle{};
};
LocaleSupportTables g_LocaleSupport;

void LocaleLoadSupport() {
  // Caller holds the lock.
  g_LocaleSupport.m_Voiceover.fill(false);
  g_LocaleSupport.m_Subtitle.fill(false);
  g_LocaleSupport.m_Loaded = true;
  constexpr const char* kFile = "SupportedLanguages_PC.scr";
  parser::tree* script = fs::exists(kFile) ? parser::Parse(kFile, "main") : nullptr;
  if (!script) {
    g_LocaleSupport.m_Voiceover[LocaleLanguageFromString(LocaleReadFallback("fallback_speech_id"))] = true;
    g_LocaleSupport.m_Subtitle[LocaleLanguageFromString(LocaleReadFallback("fallback_locale_id"))] = true;
    return;
  }
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    if (stmt.get_num_params() < 1) continue;
    const std::string language = stmt.get_string(0).c_str();
    if (stmt.iequal("Voiceover"))
      g_LocaleSupport.m_Voiceover[LocaleLanguageFromString(language)] = true;
    else if (stmt.iequal("Subtitle"))
      g_LocaleSupport.m_Subtitle[LocaleLanguageFromString(language)] = true;
  }
  script->release();
}

bool LocaleHasVoiceover(const std::string& id) {
  std::lock_guard<std::mutex> lock(g_LocaleSupport.m_Lock);
  if (!g_LocaleSupport.m_Loaded) LocaleLoadSupport();
  return g_LocaleSupport.m_Voiceover[LocaleLanguageFromString(id)];
}

// Copies `id` when it fits the buffer (with its terminator); false otherwise.
template <std::size_t N>
bool LocaleCopyId(char (&buffer)[N], const std::string& id) {
  if (id.size() >= N) {
    SC_LOG_ERROR("Game: language id '{}' is longer than {} characters; refused", id, N - 1);
    return false;
  }
  std::memset(buffer, 0, N);
  std::memcpy(buffer, id.data(), id.size());
  return true;
}

// The fallback ids when no game exists (the game caches its own).
std::string g_LocaleFallbackLocale;
std::string g_LocaleFallbackSpeech;
std::mutex g_LocaleFallbackLock;

}  // namespace

void CGame::ResetSupportedLanguages() {
  std::lock_guard<std::mutex> lock(g_LocaleSupport.m_Lock);
  g_LocaleSupport.m_Loaded = false;
}

const char* CGame::GetFallbackLocaleID() {
  if (g_pGame) {
    if (!g_pGame->m_FallbackLocaleId[0]) LocaleCopyId(g_pGame->m_FallbackLocaleId, LocaleReadFallback("fallback_locale_id"));
    return g_pGame->m_FallbackLocaleId;
  }
  std::lock_guard<std::mutex> lock(g_LocaleFallbackLock);
  g_LocaleFallbackLocale = LocaleReadFallback("fallback_locale_id");
  return g_LocaleFallbackLocale.c_str();
}

const char* CGame::GetFallbackSpeechID() {
  if (g_pGame) {
    if (!g_pGame->m_FallbackSpeechId[0]) LocaleCopyId(g_pGame->m_FallbackSpeechId, LocaleReadFallback("fallback_speech_id"));
    return g_pGame->m_FallbackSpeechId;
  }
  std::lock_guard<std::mutex> lock(g_LocaleFallbackLock);
  g_LocaleFallbackSpeech = LocaleReadFallback("fallback_speech_id");
  return g_LocaleFallbackSpeech.c_str();
}

const char* CGame::GetLocaleID() { return m_LocaleId[0] ? m_LocaleId : GetFallbackLocaleID(); }

bool CGame::SetLocaleID(const char* id) {
  if (!id || m_LocaleId[0]) return false;
  return LocaleCopyId(m_LocaleId, id);
}

const char* CGame::GetDefaultLocaleID() {
  if (g_pGame) {
    const char* id = g_pGame->GetLocaleID();
    if (id && *id) return id;
  }
  return GetFallbackLocaleID();
}

std::string CGame::GetDefaultSpeechID(const char* id) {
  if (id && LocaleHasVoiceover(id)) return id;
  return GetFallbackSpeechID();
}

std::string CGame::SpeechForLocale(const char* locale) {
  const std::string lower = LocaleLower(locale ? locale : "");
  return LocaleHasVoiceover(lower) ? lower : std::string(GetFallbackSpeechID());
}

void CGame::SelectLanguages(const char* settingsLanguage, const char* hostLanguage) {
  std::string settings = settingsLanguage ? settingsLanguage : "";
  if (!m_ForcedLanguage.empty()) settings = m_ForcedLanguage;
  if (!m_FallbackLocaleId[0]) LocaleCopyId(m_FallbackLocaleId, LocaleReadFallback("fallback_locale_id"));
  std::string candidate = hostLanguage && *hostLanguage ? hostLanguage : m_FallbackLocaleId;
  candidate = LocaleLower(candidate);
  if (!settings.empty()) candidate = settings;
  if (m_MountHelper && !m_MountHelper->IsLanguagePresent(candidate.c_str()))
    candidate = LocaleReadFallback("fallback_locale_id");
  // Stored as given ("DE"), mounted lower-cased ("de").
  if (!m_LocaleId[0] && !LocaleCopyId(m_LocaleId, candidate)) LocaleCopyId(m_LocaleId, m_FallbackLocaleId);
  const std::string locale = LocaleLower(m_LocaleId);

  if (!m_FallbackSpeechId[0]) LocaleCopyId(m_FallbackSpeechId, LocaleReadFallback("fallback_speech_id"));
  std::string speech = SpeechForLocale(locale.c_str());
  if (m_MountHelper && !m_MountHelper->IsSpeechPresent(speech.c_str())) speech = m_FallbackSpeechId;
  if (!LocaleCopyId(m_SpeechId, speech)) LocaleCopyId(m_SpeechId, m_FallbackSpeechId);
  const std::string speechLower = LocaleLower(m_SpeechId);

  if (m_MountHelper) {
    m_MountHelper->MountContent(6, 96, locale.c_str(), 0, false);
    m_MountHelper->MountContent(6, 384, speechLower.c_str(), 0, false);
  }
}

bool CGame::SetSpeechID(const char* id, bool remount) {
  if (!id) return false;
  if (!remount && m_SpeechId[0]) return false;
  if (std::strcmp(id, m_SpeechId) == 0) return false;
  if (!m_MountHelper) return false;
  if (std::strlen(id) >= sizeof(m_SpeechId)) {
    SC_LOG_ERROR("Game: speech id '{}' is longer than {} characters; refused", id, sizeof(m_SpeechId) - 1);
    return false;
  }
  if (!m_MountHelper->IsSpeechPresent(id)) {
    LocaleNudgeSpeechInstall(id);
    return false;
  }
  const int assetKind = m_RunMode == kRunModeEditor ? 1 : 3;
  if (remount && m_SpeechId[0]) {
    if (FacialExpressionManager* face = FacialExpressionManager::Get()) face->ReleaseLipsync();
    if (g_pAudioEventSystem) g_pAudioEventSystem->SetLanguage("none");
    GetAssetManager()->RemoveSpeechLanguage(m_SpeechId, assetKind);
    m_MountHelper->UnmountContent(15, 384, m_SpeechId);
  }
  LocaleCopyId(m_SpeechId, id);
  if (remount) {
    m_MountHelper->MountContent(15, 384, m_SpeechId, 0, false);
    GetAssetManager()->AddSpeechLanguage(m_SpeechId, assetKind);
    g_VideoDecodeManager.SetLocale(id);
    if (g_pAudioEventSystem) g_pAudioEventSystem->SetLanguage(id);
    if (FacialExpressionManager* face = FacialExpressionManager::Get()) face->AcquireLipsync();
  }
  if (m_PendingSpeech == id) m_PendingSpeech.clear();
  return true;
}

void CGame::LocaleNudgeSpeechInstall(const char* id) {
  // Speech that is not installed yet: when its chunk is known and not installing, the
  // installation is asked for it first and given a moment at full speed.
  InstallationManager* installation = GetInstallationManager();
  const std::string chunk = std::string("speech_lang_") + id;
  const InstallationManager::SChunk* known = installation->FindChunkByName(chunk.c_str());
  if (!known) return;
  IInstallationProvider* provider = installation->GetProvider();
  std::int32_t state = installation->RequestChunks(chunk.c_str());
  if ((state == 0 || state == 5) && provider) state = provider->GetChunkStatus(known->m_Id);
  if (state >= 1 && state <= 3) return;
  if (!provider || provider->GetChunkAvailability(known->m_Id) != 2) return;
  installation->PrioritizeChunk(chunk.c_str());
  installation->SetProviderMode(2);
  InstallSleep(kSpeechNudgeMs);
  installation->SetProviderMode(1);
}

bool CGame::AreVOLocaleMismatched() { return SpeechForLocale(GetLocaleID()) != m_SpeechId; }

bool CGame::AttemptToRemountSpeechLocale() {
  std::string speech = SpeechForLocale(GetLocaleID());
  if (m_HostGame) m_HostGame->TryOverrideSpeechID(speech);
  if (!m_MountHelper || !m_MountHelper->IsSpeechPresent(speech.c_str())) return false;
  return SetSpeechID(LocaleLower(speech).c_str(), true);
}

void CGame::SetMountHelper(const Mount::IMountHelper* helper) {
  Mount::DestroyMountHelper(m_MountHelper);
  m_MountHelper = helper ? helper->Clone() : nullptr;
}

bool CGame::SetRootDirectory(const char* path) {
  if (!path || !m_RootDirectory.empty()) return false;
  m_RootDirectory = path;
  if (!m_RootDirectory.empty() && (m_RootDirectory.back() == '/' || m_RootDirectory.back() == '\\'))
    m_RootDirectory.pop_back();
  return true;
}
