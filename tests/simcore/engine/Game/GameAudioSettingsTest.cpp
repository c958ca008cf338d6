#include "simcore/engine/Game/GameAudioSettingsLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/SGameAudioSettings.h"
#include "tests/support/ExpectLog.h"

namespace {

// Runs a test inside a fresh directory (the game reads its audio scripts from the working
// directory) and restores the process-wide volume defaults afterwards.
class GameAudioSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Previous = std::filesystem::current_path();
    char pattern[] = "/tmp/qe_audio_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    std::filesystem::current_path(m_Dir);
    GetDefaultAudioVolumes() = SDefaultAudioVolumes{};
  }
  void TearDown() override {
    std::filesystem::current_path(m_Previous);
    std::filesystem::remove_all(m_Dir);
    GetDefaultAudioVolumes() = SDefaultAudioVolumes{};
  }
  static void Write(const char* name, const char* text) { std::ofstream(name) << text; }

  std::filesystem::path m_Previous;
  std::filesystem::path m_Dir;
};

TEST_F(GameAudioSettingsTest, StatementsSetBothCopiesAndClamp) {
  Write("a.scr",
        "MixFrequency(44100)\nchannels(16)\nMixerBlocksCount(100)\nAPI(\"NoSound\")\nQuality3D(\"Medium\")\n"
        "ForceSoftware()\nForceNoFXes()\nExtraSounds01()\nGlobalSettings(\"global.xml\")\nFXVolume(55)\n"
        "HL_EnableEventSystem(0)\nDebugMode()\nReverbChannels(4)\n");
  SGameAudioSettings s;
  ASSERT_TRUE(LoadGameAudioSettings("a.scr", s));
  EXPECT_EQ(s.m_MixFrequency[0], 44100);
  EXPECT_EQ(s.m_MixFrequency[1], 44100);
  EXPECT_EQ(s.m_Channels[0], 16);
  EXPECT_EQ(s.m_Channels[1], 16);
  EXPECT_EQ(s.m_MixerBlocks[0], 32);
  EXPECT_EQ(s.m_OutputApi[0], 0);
  EXPECT_EQ(s.m_OutputApi[1], 0);
  EXPECT_EQ(s.m_Quality3D[1], 1);
  EXPECT_EQ(s.m_Flags, 0x33);
  EXPECT_EQ(s.m_Flags2, 0x05);  // extra sounds, file read
  EXPECT_EQ(s.m_GlobalSettings, "global.xml");
  EXPECT_EQ(s.m_FxVolume, 55);
  EXPECT_FALSE(s.m_EventSystemEnabled);
}

TEST_F(GameAudioSettingsTest, ValuesOutsideTheirSetsChangeNothing) {
  struct Case {
    const char* name;
    const char* text;
  };
  constexpr Case kCases[] = {
      {"api_not_readable", "API(\"aOpenAL\")\n"},
      {"unknown_quality", "Quality3D(\"ultra\")\n"},
      {"unknown_statement", "Volume3D(5)\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Write("b.scr", c.text);
    SGameAudioSettings s;
    ASSERT_TRUE(LoadGameAudioSettings("b.scr", s));
    EXPECT_EQ(s.m_OutputApi[0], 6);
    EXPECT_EQ(s.m_Quality3D[0], 2);
  }
  Write("c.scr", "MixerBlocksCount(-5)\nHL_EnableEventSystem()\n");
  SGameAudioSettings s;
  s.m_EventSystemEnabled = false;
  ASSERT_TRUE(LoadGameAudioSettings("c.scr", s));
  EXPECT_EQ(s.m_MixerBlocks[0], 0);
  EXPECT_TRUE(s.m_EventSystemEnabled);
}

TEST_F(GameAudioSettingsTest, MissingOrBrokenFileLeavesTheRecord) {
  SGameAudioSettings s;
  EXPECT_FALSE(LoadGameAudioSettings("absent.scr", s));
  EXPECT_FALSE(LoadGameAudioSettings(nullptr, s));
  Write("broken.scr", "Channels(4\n{{{");
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(LoadGameAudioSettings("broken.scr", s));
  }
  EXPECT_EQ(s.m_Channels[1], 32);
  EXPECT_EQ(s.m_Flags2, 0);
}

TEST_F(GameAudioSettingsTest, DefaultsFallBackAndRejectZeroMaxVolume) {
  EXPECT_FALSE(LoadDefaultAudioVolumes());
  EXPECT_EQ(GetDefaultAudioVolumes().m_FxVolume, 80);
  Write("DefaultAudio.scr", "FXVolume(10)\nMaxVolume(50)\n");
  ASSERT_TRUE(LoadDefaultAudioVolumes());
  EXPECT_EQ(GetDefaultAudioVolumes().m_FxVolume, 10);
  EXPECT_FLOAT_EQ(GetDefaultAudioVolumes().m_MaxVolumeScale, 0.02f);
  Write("GameDefaultAudio.scr", "speechvolume(33)\nMaxVolume(0)\n");
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    ASSERT_TRUE(LoadDefaultAudioVolumes());
  }
  EXPECT_EQ(GetDefaultAudioVolumes().m_SpeechVolume, 33);
  EXPECT_EQ(GetDefaultAudioVolumes().m_FxVolume, 10);  // the game file won; the fallback was not read again
  EXPECT_FLOAT_EQ(GetDefaultAudioVolumes().m_MaxVolumeScale, 0.02f);
}

TEST_F(GameAudioSettingsTest, GameWithoutFilesHasTheDefaults) {
  auto game = std::make_unique<CGame>(nullptr);
  const SGameAudioSettings* s = game->GetAudioSettings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_Channels[1], 32);
  EXPECT_EQ(s->m_MixFrequency[1], 48000);
  EXPECT_EQ(s->m_OutputApi[0], 6);
  EXPECT_EQ(s->m_Quality3D[0], 2);
  EXPECT_TRUE(s->m_EventSystemEnabled);
  for (int v : {s->m_FxVolume, s->m_WaveVolume, s->m_SpeechVolume, s->m_MovieVolume}) EXPECT_EQ(v, 80);
}

TEST_F(GameAudioSettingsTest, GameReadsFilesThenClearsEaxAndExtraSounds) {
  Write("DefaultAudio.scr", "Channels(8)\nUseEAX()\nExtraSounds01()\nFXVolume(12)\n");
  Write("GameDefaultAudio.scr", "WaveVolume(20)\nMovieVolumeSource(2)\n");
  auto game = std::make_unique<CGame>(nullptr);
  const SGameAudioSettings* s = game->GetAudioSettings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_Channels[0], 8);
  EXPECT_EQ(s->m_Flags & 0xC0, 0);
  EXPECT_EQ(s->m_Flags2 & 0x07, 0);
  // The record's volumes come from the process-wide defaults, read from the game file.
  EXPECT_EQ(s->m_FxVolume, 80);
  EXPECT_EQ(s->m_WaveVolume, 20);
  EXPECT_EQ(s->m_MovieVolumeSource, 2);
}

}  // namespace

namespace {

TEST(GameVideoSettingsTest, GameFillsFiveProfilesInRecordOrder) {
  CGame game(nullptr);
  const CVideoSettings* video = game.GetVideoSettings();
  ASSERT_NE(video, nullptr);
  const int expected[CVideoSettings::kRecordCount] = {0, 1, 6, 5, 2, SVideoSettings::kNoProfile};
  for (std::size_t i = 0; i < CVideoSettings::kRecordCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(video->GetRecord(i), nullptr);
    EXPECT_EQ(video->GetRecord(i)->GetProfile(), expected[i]);
  }
  EXPECT_EQ(video->GetRecord(CVideoSettings::kRecordCount), nullptr);
}

}  // namespace
