#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "simcore/engine/Audio/HighLevel/CVideoDecodeManager.h"
#include "simcore/engine/Audio/HighLevel/EventSystem.h"
#include "simcore/engine/Face/FacialExpressionManager.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/MountHelper.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "simcore/engine/Resources/AssetManager.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;

// Answers presence from fixed sets and records what is mounted; clones share the record.
struct LocaleMountRecord {
  std::set<std::string> m_Languages;
  std::set<std::string> m_Speech;
  std::vector<std::string> m_Calls;
};

class LocaleFakeHelper : public Mount::IMountHelper {
 public:
  explicit LocaleFakeHelper(LocaleMountRecord* record) : m_Record(record) {}
  bool MountContent(std::uint32_t containers, std::uint32_t contents, const char* id, std::uint32_t,
                    bool) override {
    m_Record->m_Calls.push_back("mount " + std::to_string(containers) + " " + std::to_string(contents) + " " + id);
    return true;
  }
  bool UnmountContent(std::uint32_t containers, std::uint32_t contents, const char* id) override {
    m_Record->m_Calls.push_back("unmount " + std::to_string(containers) + " " + std::to_string(contents) + " " + id);
    return true;
  }
  bool IsLanguagePresent(const char* id) override { return m_Record->m_Languages.count(id) != 0; }
  bool IsSpeechPresent(const char* id) override { return m_Record->m_Speech.count(id) != 0; }
  IMountHelper* Clone() const override { return new LocaleFakeHelper(m_Record); }
  bool AuthenticateData() override { return true; }
  std::string GetGameDirectoryName() const override { return "game/"; }
  bool MountMemoryPack(const char*, const void*, std::size_t, std::vector<std::string>*) override { return false; }
  bool UnmountMemoryPack(const char*) override { return false; }

 private:
  LocaleMountRecord* m_Record;
};

class GameLocalesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = stdfs::temp_directory_path() / ("qe_locale_" + std::to_string(getpid()));
    stdfs::remove_all(m_Dir);
    stdfs::create_directories(m_Dir);
    ASSERT_TRUE(fs::mount(m_Dir.string()));
    CGame::ResetSupportedLanguages();
    m_Game = std::make_unique<CGame>(nullptr);
  }
  void TearDown() override {
    m_Game.reset();
    fs::unmount(m_Dir.string());
    stdfs::remove_all(m_Dir);
    CGame::ResetSupportedLanguages();
  }
  void WriteFile(const char* name, const std::string& text) { std::ofstream(m_Dir / name) << text; }
  void UseHelper() {
    LocaleFakeHelper helper(&m_Record);
    m_Game->SetMountHelper(&helper);
  }

  stdfs::path m_Dir;
  std::unique_ptr<CGame> m_Game;
  LocaleMountRecord m_Record;
};

TEST_F(GameLocalesTest, MissingFallbackFilesGiveEn) {
  EXPECT_STREQ(CGame::GetFallbackLocaleID(), "En");
  EXPECT_STREQ(CGame::GetFallbackSpeechID(), "En");
  EXPECT_STREQ(m_Game->GetLocaleID(), "En");
}

TEST_F(GameLocalesTest, FallbackFilesGiveTheirFirstTwoCharacters) {
  WriteFile("fallback_locale_id", "Frxx\n");
  WriteFile("fallback_speech_id", "De");
  EXPECT_STREQ(CGame::GetFallbackLocaleID(), "Fr");
  EXPECT_STREQ(CGame::GetFallbackSpeechID(), "De");
}

TEST_F(GameLocalesTest, LocaleWithoutVoiceoverImpliesFallbackSpeech) {
  WriteFile("SupportedLanguages_PC.scr", "Voiceover(\"En\")\nVOICEOVER(\"De\")\nSubtitle(\"Fr\")\nOther(\"Pl\")\n");
  struct Case {
    const char* name;
    const char* locale;
    const char* want;
  };
  constexpr Case kCases[] = {{"no_voiceover", "fr", "En"}, {"voiceover_lowered", "DE", "de"}, {"unknown", "xx", "xx"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CGame::SpeechForLocale(c.locale), c.want);
  }
}

TEST_F(GameLocalesTest, MissingLanguageListKeepsOnlyFallbackSpeech) {
  WriteFile("fallback_speech_id", "De");
  EXPECT_EQ(CGame::SpeechForLocale("de"), "de");
  EXPECT_EQ(CGame::SpeechForLocale("en"), "De");
  EXPECT_EQ(CGame::GetDefaultSpeechID("fr"), "De");
}

TEST_F(GameLocalesTest, SettingsLanguageStoredAsGivenMountedLowerCase) {
  WriteFile("SupportedLanguages_PC.scr", "Voiceover(\"De\")\n");
  m_Record.m_Languages = {"DE"};
  m_Record.m_Speech = {"de"};
  UseHelper();
  m_Game->SelectLanguages("DE", "");
  EXPECT_STREQ(m_Game->GetLocaleID(), "DE");
  EXPECT_STREQ(m_Game->GetSpeechID(), "de");
  const std::vector<std::string> want = {"mount 6 96 de", "mount 6 384 de"};
  EXPECT_EQ(m_Record.m_Calls, want);
}

TEST_F(GameLocalesTest, HostLanguageLowerCasedAndMissingContentFallsBack) {
  m_Record.m_Languages = {"fr"};
  UseHelper();
  m_Game->SelectLanguages("", "FR");
  EXPECT_STREQ(m_Game->GetLocaleID(), "fr");
  // No speech content of any kind installed: the fallback speech.
  EXPECT_STREQ(m_Game->GetSpeechID(), "En");

  auto other = std::make_unique<CGame>(nullptr);
  LocaleMountRecord none;
  LocaleFakeHelper helper(&none);
  other->SetMountHelper(&helper);
  other->SelectLanguages("Pl", "");
  EXPECT_STREQ(other->GetLocaleID(), "En");  // Pl is not installed
}

TEST_F(GameLocalesTest, LocaleIdIsSetOnce) {
  EXPECT_TRUE(m_Game->SetLocaleID("Es"));
  EXPECT_FALSE(m_Game->SetLocaleID("It"));
  EXPECT_STREQ(m_Game->GetLocaleID(), "Es");
  auto other = std::make_unique<CGame>(nullptr);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(other->SetLocaleID("a-very-long-locale-name"));
}

TEST_F(GameLocalesTest, SpeechSwitchRefusals) {
  EXPECT_FALSE(m_Game->SetSpeechID("de", true));  // no mount helper
  m_Record.m_Speech = {"de", "fr"};
  UseHelper();
  EXPECT_FALSE(m_Game->SetSpeechID("it", true));  // not installed
  EXPECT_TRUE(m_Game->SetSpeechID("de", false));
  EXPECT_FALSE(m_Game->SetSpeechID("de", true));   // the current id
  EXPECT_FALSE(m_Game->SetSpeechID("fr", false));  // set already, no remount
  m_Game->SetPendingSpeechID("fr");
  EXPECT_TRUE(m_Game->SetSpeechID("fr", true));
  EXPECT_STREQ(m_Game->GetSpeechID(), "fr");
  EXPECT_TRUE(m_Game->GetPendingSpeechID().empty());
  const std::vector<std::string> want = {"unmount 15 384 de", "mount 15 384 fr"};
  EXPECT_EQ(m_Record.m_Calls, want);
}

TEST_F(GameLocalesTest, RemountSwitchesAudioLanguageAndLipSync) {
  Audio::EventSystem audio;
  g_pAudioEventSystem = &audio;
  GetAssetManager()->Clear();
  FacialExpressionManager* face = FacialExpressionManager::Create();
  m_Record.m_Speech = {"de", "fr"};
  UseHelper();
  ASSERT_TRUE(m_Game->SetSpeechID("de", false));  // start-up choice: nothing remounted
  EXPECT_TRUE(audio.GetLanguages().empty());
  g_VideoDecodeManager.SetLocale("");
  ASSERT_TRUE(m_Game->SetSpeechID("fr", true));
  const std::vector<std::string> want = {"none", "fr"};
  EXPECT_EQ(audio.GetLanguages(), want);
  // Video subtitles and audio tracks follow the speech.
  EXPECT_EQ(g_VideoDecodeManager.GetLocale(), "fr");
  EXPECT_TRUE(face->IsLipsyncHeld());
  EXPECT_EQ(face->GetLipsyncLoads(), 1u);
  // The game's speech in the asset manager: the new language only, asset kind 3 outside the editor.
  const std::vector<std::pair<std::string, int>> speech = {{"fr", 3}};
  EXPECT_EQ(GetAssetManager()->GetSpeechLanguages(), speech);
  GetAssetManager()->Clear();
  FacialExpressionManager::Destroy();
  g_pAudioEventSystem = nullptr;
}

// An installation that knows the speech chunks and reports one state for them.
class LocaleInstallProvider : public NullInstallationProvider {
 public:
  EInstallStatus::TYPE m_State = EInstallStatus::Unknown;
  std::int32_t m_Availability = 0;
  std::vector<std::int32_t> m_Prioritized;
  std::vector<EInstallPriority::TYPE> m_Modes;
  EInstallStatus::TYPE GetStatus(const Ids&) override { return m_State; }
  EInstallStatus::TYPE GetChunkStatus(std::int32_t) override { return m_State; }
  std::int32_t GetChunkAvailability(std::int32_t) override { return m_Availability; }
  void Prioritize(const Ids& ids) override { m_Prioritized.insert(m_Prioritized.end(), ids.begin(), ids.end()); }
  void SetPriorityMode(EInstallPriority::TYPE mode) override { m_Modes.push_back(mode); }
};

std::vector<std::uint32_t> g_LocaleSleeps;
void RecordLocaleSleep(std::uint32_t ms) { g_LocaleSleeps.push_back(ms); }

TEST_F(GameLocalesTest, MissingSpeechNudgesItsInstallation) {
  WriteFile("InstallChunks.scr", "Chunk(\"speech_lang_it\", 12, 0)\n");
  m_Record.m_Speech = {"de"};
  UseHelper();
  CGame::SetInstallSleepFunction(&RecordLocaleSleep);
  using S = EInstallStatus::TYPE;
  struct Case {
    const char* name;
    const char* id;
    S state;
    std::int32_t availability;
    bool nudged;
  };
  const Case cases[] = {
      {"idle_and_available", "it", S::Unknown, 2, true},
      {"already_installing", "it", S::Installing, 2, false},
      {"not_available", "it", S::Unknown, 0, false},
      {"unknown_chunk", "pl", S::Unknown, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_LocaleSleeps.clear();
    InstallationManager* installation = GetInstallationManager();
    installation->Clear();
    installation->LoadChunkList(-2);
    auto provider = std::make_unique<LocaleInstallProvider>();
    provider->m_State = c.state;
    provider->m_Availability = c.availability;
    LocaleInstallProvider* seen = provider.get();
    installation->SetProvider(std::move(provider));
    EXPECT_FALSE(m_Game->SetSpeechID(c.id, true));
    if (c.nudged) {
      EXPECT_EQ(seen->m_Prioritized, std::vector<std::int32_t>{12});
      const std::vector<EInstallPriority::TYPE> modes = {EInstallPriority::PrioritizeInstall,
                                                         EInstallPriority::PrioritizeGame};
      EXPECT_EQ(seen->m_Modes, modes);
      EXPECT_EQ(g_LocaleSleeps, std::vector<std::uint32_t>{5000});
    } else {
      EXPECT_TRUE(seen->m_Prioritized.empty());
      EXPECT_TRUE(g_LocaleSleeps.empty());
    }
  }
  m_Game->InstallVoiceoverChunkFirst("it");
  EXPECT_EQ(static_cast<LocaleInstallProvider*>(GetInstallationManager()->GetProvider())->m_Prioritized,
            std::vector<std::int32_t>{12});
  CGame::SetInstallSleepFunction(nullptr);
  GetInstallationManager()->Clear();
}

// Speech that a host may override.
class LocaleOverrideHost : public IGame {
 public:
  void TryOverrideSpeechID(std::string& id) override { id = "fr"; }
};

TEST_F(GameLocalesTest, MismatchAndRemountFollowTheLocale) {
  WriteFile("SupportedLanguages_PC.scr", "Voiceover(\"De\")\nVoiceover(\"Fr\")\n");
  m_Record.m_Speech = {"de", "fr"};
  UseHelper();
  ASSERT_TRUE(m_Game->SetLocaleID("De"));
  ASSERT_TRUE(m_Game->SetSpeechID("fr", false));
  EXPECT_TRUE(m_Game->AreVOLocaleMismatched());
  EXPECT_TRUE(m_Game->AttemptToRemountSpeechLocale());
  EXPECT_STREQ(m_Game->GetSpeechID(), "de");
  EXPECT_FALSE(m_Game->AreVOLocaleMismatched());

  LocaleOverrideHost host;
  auto hosted = std::make_unique<CGame>(&host);
  LocaleFakeHelper helper(&m_Record);
  hosted->SetMountHelper(&helper);
  ASSERT_TRUE(hosted->SetLocaleID("De"));
  EXPECT_TRUE(hosted->AttemptToRemountSpeechLocale());
  EXPECT_STREQ(hosted->GetSpeechID(), "fr");  // the host's choice
}

TEST_F(GameLocalesTest, SystemLocaleIsNotImplemented) {
  EXPECT_STREQ(CGame::GetSystemLocaleID(), "<not implemented>");
  EXPECT_STREQ(IGame::GetSystemLocaleID(), "<not implemented>");
}

TEST_F(GameLocalesTest, HostWithoutEngineGameAnswersSafely) {
  LocaleOverrideHost host;
  EXPECT_STREQ(host.GetVoiceLocaleID(), "");
  EXPECT_EQ(host.GetPendingSpeechID(), "");
  EXPECT_FALSE(host.AreVOLocaleMismatched());
  EXPECT_FALSE(host.AttemptToRemountSpeechLocale());
  host.InstallVoiceoverChunkFirst("de");
  host.SetDefaultModuleStartTime(1.f);
  EXPECT_STREQ(IGame::GetFallbackSpeechID(), "En");
}

}  // namespace
