#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/MountSetup.h"
#include "platform/basekit/thread/ControlThread.h"
#include "platform/basekit/thread/SpThread.h"
#include "platform/basekit/thread/ThreadContextData.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Audio/HighLevel/EventSystem.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/IProgressIndicator.h"
#include "simcore/engine/Game/MountHelper.h"
#include "simcore/engine/Game/SLoadModuleData.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "simcore/engine/Levels/Level.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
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

// Notes, at each progress report, whether entity loading has a hierarchy resolver to record in.
class ResolverWatchingOwner : public IGSObject {
 public:
  void OnLoadingProgress(float) override { m_Seen.push_back(cbs::CEntity::GetCoHierarchyLoadResolver() != nullptr); }
  std::vector<bool> m_Seen;
};

TEST_F(ModuleLoadingTest, HierarchyResolverLivesWhileTheChunksLoad) {
  std::vector<unsigned char> bytes = LevelFile();
  const std::vector<unsigned char> other = {7, 0, 4, 0, 0, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), other.begin(), other.end());
  Write("resolver.exp", bytes);
  ResolverWatchingOwner script;
  CGSObject owner(&script);
  ASSERT_NE(m_Game->LoadGameModuleInternal((m_Dir / "resolver").c_str(), -1, &owner, nullptr), nullptr);
  // Set at both chunk headers, gone again once the objects are made.
  EXPECT_EQ(std::count(script.m_Seen.begin(), script.m_Seen.end(), true), 2);
  ASSERT_FALSE(script.m_Seen.empty());
  EXPECT_FALSE(script.m_Seen.back());
  EXPECT_EQ(cbs::CEntity::GetCoHierarchyLoadResolver(), nullptr);
}

// Records the calls its loaded objects get, in order.
class LoadedObjectScript : public IGSObject {
 public:
  LoadedObjectScript(std::vector<std::string>* calls, std::string name) : m_Calls(calls), m_Name(std::move(name)) {}
  void OnCreate(IGSObject* creator) override { m_Calls->push_back(m_Name + (creator ? " create by owner" : " create")); }
  void OnPostCreate() override { m_Calls->push_back(m_Name + " post"); }
  std::vector<std::string>* m_Calls;
  std::string m_Name;
};

// Hands the level loaded objects once it exists (at the header of the chunk after the
// level's) and records the progress it hears.
class LoadedObjectsOwner : public IGSObject {
 public:
  LoadedObjectsOwner(CGame* game, std::vector<CGSObject*> objects) : m_Game(game), m_Objects(std::move(objects)) {}
  void OnLoadingProgress(float value) override {
    m_Values.push_back(value);
    CLevel* level = m_Game->GetLevelByWorldIndex(0);
    if (level && !m_Handed) {
      m_Handed = true;
      for (CGSObject* object : m_Objects) level->AppendPendingCreation(object, true);
    }
  }
  CGame* m_Game;
  std::vector<CGSObject*> m_Objects;
  bool m_Handed = false;
  std::vector<float> m_Values;
};

TEST_F(ModuleLoadingTest, LoadedObjectsAreCreatedInTwoPassesWithTheirShareOfProgress) {
  std::vector<unsigned char> bytes = LevelFile();
  const std::vector<unsigned char> other = {7, 0, 100, 0, 0, 0};
  bytes.insert(bytes.end(), other.begin(), other.end());
  bytes.resize(bytes.size() + 100, 0);
  Write("objects.exp", bytes);
  std::vector<std::string> calls;
  LoadedObjectScript scriptA(&calls, "a");
  LoadedObjectScript scriptB(&calls, "b");
  CGSObject a(&scriptA);
  CGSObject b(&scriptB);
  LoadedObjectsOwner ownerScript(m_Game.get(), {&a, &b});
  CGSObject owner(&ownerScript);
  ASSERT_NE(m_Game->LoadGameModuleInternal((m_Dir / "objects").c_str(), -1, &owner, nullptr), nullptr);
  ASSERT_TRUE(ownerScript.m_Handed);
  const std::vector<std::string> want = {"a create by owner", "b create by owner", "a post", "b post"};
  EXPECT_EQ(calls, want);
  // Two objects: each OnCreate is 1/5 of the objects' 0.2, re-evaluated after each one
  // (every max(1, 2/5) = 1); the file part is whole (0.5) by then.
  const std::size_t size = ownerScript.m_Values.size();
  ASSERT_GE(size, 3u);
  EXPECT_NEAR(ownerScript.m_Values[size - 3], 0.5f + 0.2f / 5.f, 1e-6f);
  EXPECT_NEAR(ownerScript.m_Values[size - 2], 0.5f + 0.4f / 5.f, 1e-6f);
  EXPECT_FLOAT_EQ(ownerScript.m_Values.back(), 0.7f);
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

// Observes the load thread from the owner's progress calls, which it makes.
class LoadThreadProbe : public IGSObject {
 public:
  explicit LoadThreadProbe(CGame* game) : m_Game(game) {}
  void OnLoadingProgress(float) override {
    if (m_Calls++ > 0) return;
    m_ThreadId = sp_thread::current_thread_id();
    m_ControlThreadId = sp_control_thread_id.load();
    m_GameLoadThreadId = m_Game->GetLoadThreadId();
    m_Group = CThreadContextManager::GetThreadGroup();
    m_Context = g_ThreadContextManager.GetThreadContext();
    m_Data.GetForWrite() = 42;
    if (m_Pool) m_Pool->QueueForSynchronization();
  }
  CGame* m_Game;
  int m_Calls = 0;
  std::uint32_t m_ThreadId = 0;
  std::uint32_t m_ControlThreadId = 0;
  std::uint32_t m_GameLoadThreadId = 0;
  std::uint32_t m_Group = 0;
  std::uint32_t m_Context = 99;
  CThreadContextData<int, 1, 0, 1, 0> m_Data;
  CHierarchyElementPool* m_Pool = nullptr;
};

TEST_F(ModuleLoadingTest, LoadThreadControlsItsOwnThreadGroupAndSynchronizesIt) {
  Write("town.exp", LevelFile());
  LoadThreadProbe probe(m_Game.get());
  CHierarchyElementSynchronizer synchronizer;
  alignas(16) unsigned char storage[CHierarchyElementPool::StorageSize(1)];
  CHierarchyElementPool pool;
  pool.Initialize(storage, 1, 0, nullptr);
  probe.m_Pool = &pool;
  CGSObject owner(&probe);
  const std::uint32_t controlBefore = sp_control_thread_id.load();
  const std::uint32_t contextBefore = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(2);
  CLevel* level = m_Game->LoadGameModule((m_Dir / "town").c_str(), &owner, nullptr);
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 2u);
  g_ThreadContextManager.SetThreadContext(contextBefore);
  ASSERT_NE(level, nullptr);
  ASSERT_GT(probe.m_Calls, 0);
  EXPECT_NE(probe.m_ThreadId, sp_thread::current_thread_id());
  EXPECT_EQ(probe.m_ControlThreadId, probe.m_ThreadId);
  EXPECT_EQ(probe.m_GameLoadThreadId, probe.m_ThreadId);
  EXPECT_GE(probe.m_Group, 2u);
  EXPECT_EQ(probe.m_Context, 0u);
  // The load's own synchronisation pass brought the write to the render copy.
  EXPECT_EQ(probe.m_Data.GetRender(), 42);
  EXPECT_EQ(pool.GetSyncState(), CHierarchyElementPool::kClean);
  EXPECT_EQ(synchronizer.GetQueuedCount(), 0u);
  EXPECT_EQ(sp_control_thread_id.load(), controlBefore);
  EXPECT_EQ(m_Game->GetLoadThreadId(), 0u);
}

TEST_F(ModuleLoadingTest, LoadEndWithoutWaitJoinsTheThread) {
  Write("town.exp", LevelFile());
  SLoadModuleData* data = m_Game->LoadModuleBegin((m_Dir / "town").c_str(), nullptr, nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_NE(data->m_Thread.m_hThread, nullptr);
  EXPECT_NE(m_Game->LoadModuleEnd(data, false), nullptr);
}

// An installation whose speech chunks report the states a test scripts.
class SpeechInstallProvider : public NullInstallationProvider {
 public:
  std::vector<EInstallStatus::TYPE> m_States;  // one per status query; the last repeats
  float m_Progress = -1.f;
  std::vector<std::int32_t> m_Prioritized;
  std::size_t m_Queries = 0;

  EInstallStatus::TYPE GetStatus(const Ids&) override { return Next(); }
  EInstallStatus::TYPE GetChunkStatus(std::int32_t) override { return Next(); }
  float GetChunkProgress(std::int32_t) override { return m_Progress; }
  void Prioritize(const Ids& ids) override { m_Prioritized.insert(m_Prioritized.end(), ids.begin(), ids.end()); }

 private:
  EInstallStatus::TYPE Next() {
    const std::size_t i = std::min(m_Queries++, m_States.size() - 1);
    return m_States[i];
  }
};

std::vector<std::uint32_t> g_SpeechSleeps;
void RecordSpeechSleep(std::uint32_t ms) { g_SpeechSleeps.push_back(ms); }

TEST_F(ModuleLoadingTest, PendingSpeechWaitFollowsTheInstallation) {
  std::ofstream("InstallChunks.scr") << "Chunk(\"speech_lang_de\", 7, 0)\n";
  stdfs::create_directories(m_Dir / "speech_de" / "data");
  fs::mount_setup setup;
  setup.m_Localization[2].push_back({m_Dir.string(), "", 0});
  Mount::CMountHelperSteam helper(setup);
  CGame::SetInstallSleepFunction(&RecordSpeechSleep);

  using S = EInstallStatus::TYPE;
  struct Case {
    const char* name;
    std::vector<S> states;
    int timeoutMs;
    bool want;
    std::vector<std::uint32_t> sleeps;
    bool started;
  };
  const Case cases[] = {
      {"installed_at_once", {S::Ready}, 2000, true, {}, false},
      {"unknown_counts_as_installed", {S::Unknown, S::Unknown}, 2000, true, {}, false},
      {"installs_after_two_tries", {S::Installing, S::Queued, S::Ready}, 2000, true, {500, 500}, true},
      {"install_failed", {S::Error, S::Error}, 2000, false, {}, false},
      {"never_installs", {S::Pending}, 1500, false, {500, 500, 500}, true},
      {"unknown_state_sleeps_too", {static_cast<S>(9)}, 100, false, {50, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_SpeechSleeps.clear();
    // A game's teardown clears the installation: the previous game goes first.
    m_Game.reset();
    m_Game = std::make_unique<CGame>(nullptr);
    CGame& game = *m_Game;
    InstallationManager* installation = GetInstallationManager();
    installation->Clear();
    installation->LoadChunkList(-2);
    auto provider = std::make_unique<SpeechInstallProvider>();
    provider->m_States = c.states;
    SpeechInstallProvider* seen = provider.get();
    installation->SetProvider(std::move(provider));
    game.SetMountHelper(&helper);
    game.SetPendingSpeechID("de");
    {
      qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, c.want ? 0 : 1);
      EXPECT_EQ(game.WaitForPendingSpeech(c.timeoutMs), c.want);
    }
    EXPECT_EQ(g_SpeechSleeps, c.sleeps);
    EXPECT_EQ(!seen->m_Prioritized.empty(), c.started);
    EXPECT_EQ(game.GetPendingSpeechID(), c.want ? "" : "de");
    EXPECT_STREQ(game.GetSpeechID(), c.want ? "de" : "");
    if (c.want) {
      EXPECT_TRUE(fs::unmount((m_Dir / "speech_de" / "data").string()));
    }
  }
  CGame::SetInstallSleepFunction(nullptr);
  GetInstallationManager()->Clear();
  stdfs::remove("InstallChunks.scr");
}

TEST_F(ModuleLoadingTest, NoPendingSpeechNothingToWaitFor) {
  g_SpeechSleeps.clear();
  CGame::SetInstallSleepFunction(&RecordSpeechSleep);
  EXPECT_FALSE(m_Game->WaitForPendingSpeech(1000));
  EXPECT_TRUE(g_SpeechSleeps.empty());
  CGame::SetInstallSleepFunction(nullptr);
}

}  // namespace
