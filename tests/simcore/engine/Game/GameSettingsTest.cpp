#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/basekit/fs/file.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/GameAudioSettingsLoader.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/SGameAudioSettings.h"
#include "simcore/engine/Game/SGameSettings.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "tests/support/ExpectLog.h"

namespace {

// Each test runs in a fresh directory: the game reads "game.ini" and its settings files
// relative to the working directory.
class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Previous = std::filesystem::current_path();
    char pattern[] = "/tmp/qe_settings_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    std::filesystem::current_path(m_Dir);
    GetDefaultAudioVolumes() = SDefaultAudioVolumes{};
    m_Game = std::make_unique<CGame>(nullptr);
  }
  void TearDown() override {
    m_Game.reset();
    std::filesystem::current_path(m_Previous);
    std::filesystem::remove_all(m_Dir);
    GetDefaultAudioVolumes() = SDefaultAudioVolumes{};
  }
  static void Write(const char* name, const char* text) { std::ofstream(name) << text; }
  static std::string Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The arguments after element 0 (the program's path).
  std::vector<std::string> Args() const {
    std::vector<std::string> out;
    const char* const* args = m_Game->GetCommandLineArgs();
    for (int i = 1; i < m_Game->GetCommandLineArgsCount(); ++i) out.emplace_back(args[i]);
    return out;
  }

  std::filesystem::path m_Previous;
  std::filesystem::path m_Dir;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(GameSettingsTest, CommandLineSplitsAtBlanksOutsideQuotes) {
  struct Case {
    const char* name;
    const char* line;
    std::vector<std::string> want;
  };
  const Case kCases[] = {
      {"plain", "-a /b  c", {"-a", "/b", "c"}},
      {"tabs", "x\ty", {"x", "y"}},
      {"quoted_spaces", "-level=\"my town\" next", {"-level=my town", "next"}},
      {"halves_join", "\"a b\"\"c d\"", {"a bc d"}},
      {"empty", "   ", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Game->SetCommandLine(c.line);
    EXPECT_EQ(Args(), c.want);
    ASSERT_GE(m_Game->GetCommandLineArgsCount(), 1);
    EXPECT_FALSE(std::string(m_Game->GetCommandLineArgs()[0]).empty());  // the program
  }
}

TEST_F(GameSettingsTest, LastIniArgumentNamesTheSettingsFile) {
  m_Game->SetCommandLine("ini=first.ini -x INI=upper.ini ini=second.ini");
  EXPECT_EQ(m_Game->GetSettingsFilePath(), "second.ini");
}

TEST_F(GameSettingsTest, OptionValuesMatchByPrefixIgnoringCase) {
  m_Game->SetCommandLine("-LEVEL=town -logfile /norender");
  EXPECT_EQ(m_Game->ParseCmdLineValue("-level="), "town");
  EXPECT_EQ(m_Game->ParseCmdLineValue("-missing="), "");
  EXPECT_EQ(m_Game->ParseCmdLineValue("-log"), "");  // present, but takes no value
  EXPECT_EQ(m_Game->ParseCmdLineValue(""), "");
}

TEST_F(GameSettingsTest, SettingsFileTakesEffect) {
  Write("custom.ini",
        "TextureStreamMem(\"big\")\nTextureStreamMem_pc(-5)\nAsyncTextureStreamMem(64)\nHSMsCount(3)\n"
        "MaxEnvprobeCellSizeCm(250)\nProductionState(\"InDevelopment\")\nGameName(\"Demo\")\n"
        "Locale(\"pl\")\nLocaleRpack(\"lang_pl\")\nKeepResources()\nAgressiveStreaming(1)\nEnablePatching()\n"
        "Region(\"eu\")\nUnknownKey(5)\n");
  m_Game->SetCommandLine("ini=custom.ini");
  SGameStreamingBudgets budgets;
  budgets.m_TemporalTexturePreallocMem = 7;  // absent from the file: kept
  std::string language, pack;
  ASSERT_TRUE(m_Game->ApplyGameSettings(&budgets, &language, &pack));
  EXPECT_EQ(budgets.m_TextureStreamMem, 0);  // the string fell back to "_pc", whose -5 became 0
  EXPECT_EQ(budgets.m_AsyncTextureStreamMem, 64);
  EXPECT_EQ(budgets.m_HSMsCount, 3);
  EXPECT_EQ(budgets.m_TemporalTexturePreallocMem, 7);
  const SGameConfig& config = m_Game->GetGameConfig();
  EXPECT_FLOAT_EQ(config.m_MaxEnvprobeCellSize, 2.5f);
  EXPECT_EQ(config.m_ProductionState, EProductionState::InDevelopment);
  EXPECT_EQ(config.m_GameName, u"Demo");
  EXPECT_EQ(config.m_Region, "eu");
  EXPECT_TRUE(config.m_AggressiveStreaming);
  EXPECT_FALSE(config.m_EnablePS4GamePad);
  EXPECT_EQ(language, "pl");
  EXPECT_EQ(pack, "lang_pl");
  EXPECT_EQ(m_Game->GetKeepResources(), 1);
}

TEST_F(GameSettingsTest, KeysOfTheWrongTypeAreIgnored) {
  Write("game.ini",
        "GameName(5)\nProductionState(128)\nHSMsCount(\"many\")\nMaxEnvprobeCellSizeCm(\"far\")\n"
        "SlowRegionLoading(\"yes\")\nRegion(\"eu\")\n");
  GetSlowRegionLoading() = 3;
  SGameStreamingBudgets budgets;
  budgets.m_HSMsCount = 4;
  ASSERT_TRUE(m_Game->ApplyGameSettings(&budgets, nullptr, nullptr));
  const SGameConfig& config = m_Game->GetGameConfig();
  EXPECT_TRUE(config.m_GameName.empty());
  EXPECT_EQ(config.m_ProductionState, EProductionState::Unknown);
  EXPECT_EQ(budgets.m_HSMsCount, 4);
  EXPECT_FLOAT_EQ(config.m_MaxEnvprobeCellSize, 0.f);
  EXPECT_EQ(GetSlowRegionLoading(), 3);
  EXPECT_EQ(config.m_Region, "eu");  // the well-typed key beside them still counts
  GetSlowRegionLoading() = 0;
}

TEST_F(GameSettingsTest, ProductionStateNamesAreExact) {
  struct Case {
    const char* text;
    EProductionState::TYPE want;
  };
  constexpr Case kCases[] = {{"Verified", EProductionState::Verified},
                             {"verified", EProductionState::Unknown},
                             {"Temp", EProductionState::Temp},
                             {"", EProductionState::Unknown}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EProductionState::FromString(c.text), c.want);
  }
}

TEST_F(GameSettingsTest, AnotherSkusOverrideChangesNothing) {
  Write("game.ini", "HSMsCount(2)\nSkuOverride(\"JP\")\n{\n  HSMsCount(9)\n  GameName(\"Other\")\n}\n");
  SGameStreamingBudgets budgets;
  ASSERT_TRUE(m_Game->ApplyGameSettings(&budgets, nullptr, nullptr));
  EXPECT_EQ(budgets.m_HSMsCount, 2);
  EXPECT_TRUE(m_Game->GetGameConfig().m_GameName.empty());
}

TEST_F(GameSettingsTest, MissingFileChangesNothingAndBrokenFileIsFatal) {
  SGameStreamingBudgets budgets;
  budgets.m_HSMsCount = 4;
  EXPECT_FALSE(m_Game->ApplyGameSettings(&budgets, nullptr, nullptr));
  EXPECT_EQ(budgets.m_HSMsCount, 4);

  Write("game.ini", "HSMsCount(2\n{{\n");
  qe::test::ExpectLog parserError(core::logger::MessageSeverity::Error, 1);
  qe::test::FatalThrows fatal;
  EXPECT_THROW(m_Game->ApplyGameSettings(&budgets, nullptr, nullptr), qe::test::FatalError);
}

TEST_F(GameSettingsTest, StoredVideoSettingsMigrateAndWriteBack) {
  CVideoSettings* video = m_Game->GetVideoSettingsMutable();
  ASSERT_NE(video, nullptr);
  Write("Video.scr", "Version(0)\nUpscaler(4)\nSharpness(0.9)\n");
  ASSERT_TRUE(video->GetCurrent().Load("Video.scr"));
  EXPECT_EQ(video->GetCurrent().m_Version, 0);
  m_Game->LoadStoredVideoSettings(nullptr);
  EXPECT_EQ(video->GetCurrent().m_Version, SVideoSettings::kCurrentVersion);
  EXPECT_TRUE(video->IsApplied());

  ASSERT_TRUE(m_Game->SaveVideoSettings("Video.scr"));
  SVideoSettings back;
  ASSERT_TRUE(back.Load("Video.scr"));
  EXPECT_EQ(back.m_Version, 3);
  EXPECT_EQ(Read("Video.scr").rfind("!Version(i)\r\n", 0), 0u);  // option header first
}

TEST_F(GameSettingsTest, VersionTwoUpscalersGetHalfSharpness) {
  struct Case {
    int upscaler;
    float want;
  };
  constexpr Case kCases[] = {{1, 0.5f}, {4, 0.5f}, {2, 0.8f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.upscaler);
    SVideoSettings& current = m_Game->GetVideoSettingsMutable()->GetCurrent();
    current.m_Version = 2;
    current.m_Upscaler = c.upscaler;
    current.m_Sharpness = 0.8f;
    m_Game->LoadStoredVideoSettings(nullptr);
    EXPECT_EQ(current.m_Version, 3);
    EXPECT_FLOAT_EQ(current.m_Sharpness, c.want);
  }
}

TEST_F(GameSettingsTest, UnchangedOrUnwritableVideoSettingsAreNotSaved) {
  CVideoSettings* video = m_Game->GetVideoSettingsMutable();
  video->GetCurrent().m_Version = 3;
  m_Game->LoadStoredVideoSettings(nullptr);
  EXPECT_FALSE(m_Game->SaveVideoSettings("Video.scr"));
  EXPECT_FALSE(std::filesystem::exists("Video.scr"));
  video->SetChanged(true);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(m_Game->SaveVideoSettings("no/such/dir/Video.scr"));
}

TEST_F(GameSettingsTest, AudioSettingsWriteBackAndReadTheSame) {
  SAudioSettings s;
  s.m_OutputApi[0] = 0;
  s.m_MixFrequency[0] = 44100;
  s.m_Channels[0] = 24;
  s.m_Quality3D[0] = 1;
  s.m_Flags = 0x11;  // ForceSoftware, ForceNoFXes
  s.m_FxVolume = 11;
  s.m_WaveVolume = 22;
  s.m_SpeechVolume = 33;
  s.m_MovieVolume = 44;
  s.m_MovieVolumeSource = 1;
  s.m_GlobalSettings = "g.xml";
  s.m_MixerBlocks[0] = 5;
  s.m_EventSystemEnabled = false;
  ASSERT_TRUE(s.SaveAs("Audio.scr"));

  const std::string text = Read("Audio.scr");
  EXPECT_EQ(text.rfind("!API(s)            // aDS3D, aOpenAL, aXACT, XAudio2, FMOD, NoSound\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nAPI(\"NoSound\")\r\nMixFrequency(44100)\r\nChannels(24)\r\nQuality3D(\"medium\")\r\n"
                      "ForceSoftware()\r\nForceNoFXes()\r\nFXVolume(11)\r\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");  // ends with one empty line

  SAudioSettings back;
  ASSERT_TRUE(back.Load("Audio.scr"));
  EXPECT_EQ(back.m_OutputApi[0], 0);
  EXPECT_EQ(back.m_MixFrequency[0], 44100);
  EXPECT_EQ(back.m_Channels[0], 24);
  EXPECT_EQ(back.m_Quality3D[0], 1);
  EXPECT_EQ(back.m_Flags, 0x33);  // both copies of each flag
  EXPECT_EQ(back.m_FxVolume, 11);
  EXPECT_EQ(back.m_WaveVolume, 22);
  EXPECT_EQ(back.m_SpeechVolume, 33);
  EXPECT_EQ(back.m_MovieVolume, 44);
  EXPECT_EQ(back.m_MovieVolumeSource, 1);
  EXPECT_EQ(back.m_GlobalSettings, "g.xml");
  EXPECT_EQ(back.m_MixerBlocks[0], 5);
  EXPECT_FALSE(back.m_EventSystemEnabled);
}

TEST_F(GameSettingsTest, AudioGlobalSettingsWithQuotesAndBackslashesReadBackTheSame) {
  // Unescaped, the quote would make the whole file unparsable and "\n" would come back as a
  // line break.
  const char* kValues[] = {"C:\\new\\global.xml", "say \"hi\"", "tab\there", "trailing\\"};
  for (const char* value : kValues) {
    SCOPED_TRACE(value);
    SAudioSettings s;
    s.m_FxVolume = 12;
    s.m_GlobalSettings = value;
    ASSERT_TRUE(s.SaveAs("Audio.scr"));
    SAudioSettings back;
    ASSERT_TRUE(back.Load("Audio.scr"));
    EXPECT_EQ(back.m_GlobalSettings, value);
    EXPECT_EQ(back.m_FxVolume, 12);
  }
}

TEST_F(GameSettingsTest, AudioApiNamesOtherThanNoSoundAndFmodAreNotRead) {
  SAudioSettings s;
  s.m_OutputApi[0] = 2;
  ASSERT_TRUE(s.SaveAs("Audio.scr"));
  EXPECT_NE(Read("Audio.scr").find("API(\"aOpenAL\")"), std::string::npos);
  SAudioSettings back;
  back.m_OutputApi[0] = back.m_OutputApi[1] = 0;
  ASSERT_TRUE(back.Load("Audio.scr"));
  EXPECT_EQ(back.m_OutputApi[0], 0);
}

TEST_F(GameSettingsTest, AudioSettingsToAnUnwritablePathWriteNothing) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  SAudioSettings s;
  EXPECT_FALSE(s.SaveAs("no/such/dir/Audio.scr"));
}

}  // namespace

namespace {

TEST(GameSettingsHostTest, HostGameSeesTheArgumentVector) {
  IGame host;
  EXPECT_EQ(host.GetCommandLineArgs(), nullptr);  // no engine object yet
  EXPECT_EQ(host.GetCommandLineArgsCount(), 0);
  CGame game(&host);
  game.SetCommandLine("-a \"b c\"");
  ASSERT_EQ(host.GetCommandLineArgsCount(), 3);
  EXPECT_STREQ(host.GetCommandLineArgs()[1], "-a");
  EXPECT_STREQ(host.GetCommandLineArgs()[2], "b c");
}

// The SKU id is read from the small data files at start-up, so this runs a whole start.
TEST(GameSettingsSkuTest, OwnSkuBlockOverridesTheFileAtStartUp) {
  qe::test::ScopedWorkDir dir("settings_sku");
  std::ofstream("sku_id") << "JP\n";
  std::ofstream("game.ini") << "GameName(\"Base\")\nRegion(\"eu\")\nMaxEnvprobeCellSizeCm(100)\n"
                               "SkuOverride(\"DE\")\n{\n  Region(\"de\")\n}\n"
                               "SkuOverride(\"JP\")\n{\n  GameName(\"Nihon\")\n  EnablePS4GamePad()\n}\n";
  CGame::SetRaiseThreadPriority([] { return true; });
  {
    CGame game(nullptr);
    std::string line = "game --wd /norender /nosound -threads=2";
    Net::Services::Config config;
    ASSERT_EQ(game.Initialize(line.data(), 0, nullptr, nullptr, config, 0, 0, nullptr), 0);
    game.WaitForPipelineThreads();
    EXPECT_STREQ(game.GetSkuId(), "JP");
    const SGameConfig& settings = game.GetGameConfig();
    EXPECT_EQ(settings.m_GameName, u"Nihon");   // the SKU's value wins
    EXPECT_EQ(settings.m_Region, "eu");          // another SKU's block is not read
    EXPECT_FLOAT_EQ(settings.m_MaxEnvprobeCellSize, 1.f);  // kept from the file
    EXPECT_TRUE(settings.m_EnablePS4GamePad);
  }
  CGame::SetRaiseThreadPriority(nullptr);
}

}  // namespace
