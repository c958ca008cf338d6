#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/Audio/HighLevel/EventSystem.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/IProgressIndicator.h"
#include "simcore/engine/Game/SLoadModuleData.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/Level.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;

TEST(ModulePath, ExtensionAfterLastSeparator) {
  struct Case {
    const char* name;
    const char* module;
    bool editor;
    const char* want;
  };
  constexpr Case kCases[] = {
      {"no_extension", "lvl", false, "lvl.exp"},
      {"map_extension", "lvl.map", false, "lvl.exp"},
      {"dot_in_folder", "a.b/lvl", false, "a.b/lvl.exp"},
      {"dot_in_backslash_folder", "a.b\\lvl", false, "a.b\\lvl.exp"},
      {"editor_takes_name", "lvl.map", true, "lvl.map"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string path;
    ASSERT_TRUE(CGame::ResolveModulePath(c.module, c.editor, path));
    EXPECT_EQ(path, c.want);
  }
}

TEST(ModulePath, TooLongNameIsRefused) {
  std::string path = "x";
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(CGame::ResolveModulePath(std::string(251, 'a').c_str(), false, path));  // 255 with ".exp"
  EXPECT_TRUE(path.empty());
  std::string fits;
  EXPECT_TRUE(CGame::ResolveModulePath(std::string(250, 'a').c_str(), false, fits));
}

class ModuleLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = stdfs::temp_directory_path() / ("qe_modules_" + std::to_string(getpid()));
    stdfs::remove_all(m_Dir);
    stdfs::create_directories(m_Dir);
    m_Factory = std::make_unique<CFactoryBind>();
    m_Game = std::make_unique<CGame>(nullptr);
  }
  void TearDown() override {
    // The game hands its levels back to the factory, which frees them.
    m_Game.reset();
    m_Factory->DeletePendingObjects();
    EXPECT_EQ(m_Factory->GetObjectCount(), 0);
    m_Factory.reset();
    stdfs::remove_all(m_Dir);
  }
  std::string Write(const char* name, const std::vector<unsigned char>& bytes) {
    const stdfs::path path = m_Dir / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  // A level chunk (id 0) holding one level record: the class-name chunk (23) naming `cls`.
  static std::vector<unsigned char> LevelChunk(const std::string& cls = "Level") {
    const unsigned n = static_cast<unsigned>(cls.size());
    const unsigned record = 6 + 2 + n;
    std::vector<unsigned char> b = {0, 0, static_cast<unsigned char>(record), 0, 0, 0,
                                    23, 0, static_cast<unsigned char>(2 + n), 0, 0, 0,
                                    static_cast<unsigned char>(n), 0};
    b.insert(b.end(), cls.begin(), cls.end());
    return b;
  }
  static std::vector<unsigned char> LevelFile() { return LevelChunk(); }

  stdfs::path m_Dir;
  std::unique_ptr<CFactoryBind> m_Factory;
  std::unique_ptr<CGame> m_Game;
  qe::test::ScopedWorkDir m_WorkDir{"module_loading"};
};

TEST_F(ModuleLoadingTest, LevelFileGivesLevelOnTheLoadThread) {
  const std::string path = Write("town.exp", LevelFile());
  m_Game->SetDefaultModuleStartTime(2.5f);
  CLevel* level = m_Game->LoadGameModule((m_Dir / "town.map").c_str(), nullptr, nullptr);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(m_Game->GetLevelByWorldIndex(0), level);
  EXPECT_FLOAT_EQ(level->GetTime(), 2.5f);
  EXPECT_EQ(m_Game->GetLevels().size(), 1u);
  EXPECT_TRUE(m_Game->IsResetGameTimerRequested());
  EXPECT_FALSE(m_Game->IsLoadingModule());
  EXPECT_EQ(m_Game->GetLoadThreadId(), 0u);
}

// Records the load progress its engine half is told about.
class ProgressOwner : public IGSObject {
 public:
  void OnLoadingProgress(float value) override { m_Values.push_back(value); }
  std::vector<float> m_Values;
};

TEST_F(ModuleLoadingTest, OwnerHearsWeightedProgress) {
  // A level chunk followed by a skipped chunk of 100 bytes, so reading moves the file part.
  std::vector<unsigned char> bytes = LevelFile();
  const std::vector<unsigned char> other = {7, 0, 100, 0, 0, 0};
  bytes.insert(bytes.end(), other.begin(), other.end());
  bytes.resize(bytes.size() + 100, 0);
  Write("prog.exp", bytes);
  ProgressOwner script;
  CGSObject owner(&script);
  ASSERT_NE(m_Game->LoadGameModuleInternal((m_Dir / "prog").c_str(), -1, &owner, nullptr), nullptr);
  ASSERT_GE(script.m_Values.size(), 2u);
  EXPECT_FLOAT_EQ(script.m_Values.front(), 0.f);
  // Whole file read (0.5) and objects created (0.2), no script share (0.3).
  EXPECT_FLOAT_EQ(script.m_Values.back(), 0.7f);
  EXPECT_FLOAT_EQ(CGame::GetLoadProgress(), 0.f);  // no load running
}

class LoadTextRecorder : public IProgressIndicator {
 public:
  void SetStatusText(const char* text) override { m_Texts.emplace_back(text); }
  std::vector<std::string> m_Texts;
};

TEST_F(ModuleLoadingTest, IndicatorHearsReadingThenCreating) {
  Write("town.exp", LevelFile());
  LoadTextRecorder progress;
  ASSERT_NE(m_Game->LoadGameModuleInternal((m_Dir / "town").c_str(), -1, nullptr, &progress), nullptr);
  const std::vector<std::string> want = {"Loading map file...", "Creating objects..."};
  EXPECT_EQ(progress.m_Texts, want);
}

TEST_F(ModuleLoadingTest, AsynchronousLoadEndsWithItsLevel) {
  Write("town.exp", LevelFile());
  SLoadModuleData* data = m_Game->LoadModuleBegin((m_Dir / "town").c_str(), nullptr, nullptr);
  ASSERT_NE(data, nullptr);
  CLevel* level = m_Game->LoadModuleEnd(data, true);
  EXPECT_NE(level, nullptr);
  EXPECT_EQ(m_Game->LoadModuleEnd(nullptr, true), nullptr);
}

TEST_F(ModuleLoadingTest, FilesThatGiveNoLevel) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<unsigned char> bytes;
    int errors;
  };
  const Case kCases[] = {
      {"empty", "empty.exp", {}, 0},
      {"one_byte", "one.exp", {0}, 0},
      {"not_a_level_chunk", "bad.exp", {1, 0, 0, 0, 0, 0}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.file, c.bytes);
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
    EXPECT_EQ(m_Game->LoadGameModuleInternal(path.c_str(), -1, nullptr, nullptr), nullptr);
    EXPECT_FALSE(m_Game->IsLoadingModule());
  }
}

TEST_F(ModuleLoadingTest, MissingFileStillRunsTheFinishingSteps) {
  CGame::SetLastTickTime(1234);
  EXPECT_EQ(m_Game->LoadGameModuleInternal((m_Dir / "nothing").c_str(), -1, nullptr, nullptr), nullptr);
  EXPECT_TRUE(m_Game->IsResetGameTimerRequested());
  EXPECT_EQ(CGame::GetLastTickTime(), 0);
  EXPECT_FALSE(m_Game->IsLoadingModule());
}

TEST_F(ModuleLoadingTest, LevelIsMadeThroughTheFactoryFromItsRecord) {
  Write("town.exp", LevelFile());
  CLevel* level = m_Game->LoadGameModuleInternal((m_Dir / "town").c_str(), -1, nullptr, nullptr);
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->ToIGSObject(), nullptr);
  EXPECT_EQ(level->ToIGSObject()->GetRTTI(), Level::GetSTTI());
  EXPECT_EQ(level->GetEngineRTTI(), CLevel::GetSTTI());
  EXPECT_EQ(m_Factory->GetObjectCount(), 1);
  EXPECT_TRUE(level->IsLoaded());
  EXPECT_EQ(level->GetWorldIndex(), 0);
  EXPECT_EQ(m_Game->GetLevelByWorldIndex(0), level);
}

TEST_F(ModuleLoadingTest, BadLevelChunksMakeNoLevel) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<unsigned char> bytes;
    int errors;
  };
  const Case kCases[] = {
      {"empty_level_chunk", "empty.exp", {0, 0, 0, 0, 0, 0}, 1},
      {"record_without_class_name", "noname.exp", {0, 0, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0}, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.file, c.bytes);
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
    EXPECT_EQ(m_Game->LoadGameModuleInternal(path.c_str(), -1, nullptr, nullptr), nullptr);
    EXPECT_FALSE(m_Game->IsLoadingModule());
    EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  }
}

TEST_F(ModuleLoadingTest, SecondLevelChunkIsSkipped) {
  std::vector<unsigned char> bytes = LevelFile();
  const std::vector<unsigned char> second = LevelChunk();
  bytes.insert(bytes.end(), second.begin(), second.end());
  Write("twice.exp", bytes);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 2);  // "second level chunk", "skipped"
  ASSERT_NE(m_Game->LoadGameModuleInternal((m_Dir / "twice").c_str(), -1, nullptr, nullptr), nullptr);
  EXPECT_EQ(m_Factory->GetObjectCount(), 1);
  EXPECT_EQ(m_Game->GetLevels().size(), 1u);
}

TEST_F(ModuleLoadingTest, AsynchronousLoadAsksForTheAudioPayload) {
  Audio::EventSystem audio;
  g_pAudioEventSystem = &audio;
  Write("town.exp", LevelFile());
  EXPECT_NE(m_Game->LoadModuleEnd(m_Game->LoadModuleBegin((m_Dir / "town.map").c_str(), nullptr, nullptr), true),
            nullptr);
  // No level: the payload asked for is let go again.
  EXPECT_EQ(m_Game->LoadModuleEnd(m_Game->LoadModuleBegin((m_Dir / "nothing").c_str(), nullptr, nullptr), true),
            nullptr);
  g_pAudioEventSystem = nullptr;
  const std::vector<std::pair<std::string, int>> want = {{"town", 0}, {"nothing", 0}, {"nothing", 1}};
  EXPECT_EQ(audio.GetPayloadRequests(), want);
}

// A host whose modules are player-made maps.
class CustomMapHost : public IGame {
 public:
  bool IsCustomMap() const override { return true; }
};

TEST_F(ModuleLoadingTest, CustomMapAlsoAsksForTheDeveloperPayload) {
  CustomMapHost host;
  m_Game.reset();
  m_Game = std::make_unique<CGame>(&host);
  Audio::EventSystem audio;
  g_pAudioEventSystem = &audio;
  Write("town.exp", LevelFile());
  EXPECT_NE(m_Game->LoadModuleEnd(m_Game->LoadModuleBegin((m_Dir / "town").c_str(), nullptr, nullptr), true), nullptr);
  g_pAudioEventSystem = nullptr;
  m_Game.reset();  // before the host it points at
  const std::vector<std::pair<std::string, int>> want = {{"town", 0}, {"devtools_payload", 0}};
  EXPECT_EQ(audio.GetPayloadRequests(), want);
  EXPECT_EQ(audio.GetGlobalEvents(), std::vector<std::string>{"on_custom_map"});
}

TEST_F(ModuleLoadingTest, SixtyFifthWorldGetsNone) {
  std::vector<CLevel> levels(65);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(m_Game->AssignWorldIndex(&levels[static_cast<std::size_t>(i)], -1), i);
  EXPECT_EQ(m_Game->AssignWorldIndex(&levels[64], -1), -1);
  // A level whose world has an index keeps it.
  EXPECT_EQ(m_Game->AssignWorldIndex(&levels[64], 7), 7);
}

TEST_F(ModuleLoadingTest, PendingSpeechWaitGivesUp) {
  m_Game->SetPendingSpeechID("de");
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
  EXPECT_FALSE(m_Game->WaitForPendingSpeech(30));
  EXPECT_EQ(m_Game->GetPendingSpeechID(), "de");
}

}  // namespace
