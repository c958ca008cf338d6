#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/text/Stringz.h"
#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/IoQueue.h"
#include "platform/basekit/jobs/JobManager.h"
#include "platform/win32/CommandLine.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/CCountersSystem.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "simcore/engine/Game/GameWindow.h"
#include "simcore/engine/Game/IProgressIndicator.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;

// A game built directly (no factory) with a scratch folder mounted for its start-up files.
class GameInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = stdfs::temp_directory_path() / ("qe_gameinit_" + std::to_string(getpid()));
    stdfs::remove_all(m_Dir);
    stdfs::create_directories(m_Dir);
    ASSERT_TRUE(fs::mount(m_Dir.string()));
    CGame::SetRaiseThreadPriority([] { return true; });
  }
  void TearDown() override {
    m_Game.reset();
    CGame::SetRaiseThreadPriority(nullptr);
    fs::unmount(m_Dir.string());
    stdfs::remove_all(m_Dir);
  }
  void WriteFile(const char* name, const std::string& text) { std::ofstream(m_Dir / name) << text; }
  int Start(std::string commandLine, const char* providers = "null") {
    m_Game = std::make_unique<CGame>(nullptr);
    Net::Services::Config config;
    config.m_Providers = providers;
    return m_Game->Initialize(commandLine.data(), 0, nullptr, nullptr, config, 0, 0, nullptr);
  }

  qe::test::ScopedWorkDir m_WorkDir{"gameinit"};
  stdfs::path m_Dir;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(GameInitTest, HeadlessStartCompletesAndEndsLogicInitialization) {
  ASSERT_EQ(Start("game --wd /norender /nosound /nolightfx"), 0);
  EXPECT_TRUE(m_Game->IsInitialized());
  EXPECT_TRUE(m_Game->IsSoundOff());
  EXPECT_TRUE(m_Game->IsLightFxOff());
  EXPECT_NE(g_pRenderer, nullptr);
  EXPECT_NE(CJobManager::Get(), nullptr);
  EXPECT_FLOAT_EQ(m_Game->GetCameraAspect(), 1.f);
  EXPECT_TRUE(m_Game->GetLoadedPacks().empty());
  m_Game->WaitForPipelineThreads();
  EXPECT_FALSE(m_Game->IsLogicInFlight());
  EXPECT_TRUE(CEngineConsole::Instance()->HasCommand("JobManagerPrintStats"));
  EXPECT_TRUE(CEngineConsole::Instance()->HasCommand("CBS_SetSystemFrameUpdates"));
  EXPECT_TRUE(stdfs::exists("out/Settings/Video.scr"));
  std::string audio;
  ASSERT_TRUE(fs::load_text_file("out/Settings/Audio.scr", audio));
  EXPECT_EQ(audio.substr(0, 1), "!");  // the option header comes first
  m_Game.reset();
  // What the game started, it stops.
  EXPECT_EQ(g_pRenderer, nullptr);
  EXPECT_EQ(CJobManager::Get(), nullptr);
  EXPECT_FALSE(CEngineConsole::Instance()->HasCommand("JobManagerPrintStats"));
}

TEST_F(GameInitTest, SkuGivesContentRegionByExactName) {
  struct Case {
    const char* name;
    const char* sku;  // null: no file
    int want;
  };
  constexpr Case kCases[] = {{"japan", "JP", 2}, {"germany", "DE", 1}, {"lower_case", "de", 0}, {"missing", nullptr, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    stdfs::remove(m_Dir / "sku_id");
    if (c.sku) WriteFile("sku_id", std::string(c.sku) + "\n");
    ASSERT_EQ(Start("game --wd /norender"), 0);
    EXPECT_EQ(m_Game->GetContentRegion(), c.want);
    EXPECT_STREQ(m_Game->GetSkuId(), c.sku ? c.sku : "");
    m_Game.reset();
  }
}

TEST_F(GameInitTest, LabelFilesAreReadAndBadOnesLogged) {
  WriteFile("service_label", "42");
  WriteFile("vc_service_label", "x7");
  WriteFile("transfer_fp", "abc");
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  ASSERT_EQ(Start("game --wd /norender"), 0);
  EXPECT_EQ(m_Game->GetServiceLabel(), 42);
  EXPECT_EQ(m_Game->GetVcServiceLabel(), 0);
  EXPECT_EQ(m_Game->GetTransferFingerprint(), "abc");
}

TEST_F(GameInitTest, LaterControllerInTableOrderWins) {
  struct Case {
    const char* name;
    const char* line;
    int want;
  };
  constexpr Case kCases[] = {
      {"dualshock3_after_xbox360", "game --wd -controller_DualShock3 -controller_Xbox360", 3},
      {"xboxone_over_xbox360", "game --wd -controller_XboxOne -controller_Xbox360", 2},
      {"none", "game --wd", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Start(c.line), 0);
    EXPECT_EQ(m_Game->GetForcedController(), c.want);
    m_Game.reset();
  }
}

TEST_F(GameInitTest, ThreadSwitchesPickTheJobManagerSize) {
  struct Case {
    const char* name;
    const char* line;
    int want;
  };
  constexpr Case kCases[] = {{"capital_nothreads", "game --wd /NOTHREADS", 1},
                             {"capital_threads_value_ignored", "game --wd -THREADS=4", 15},
                             {"nothreads_beats_value", "game --wd -threads=3 /nothreads", 1},
                             {"value", "game --wd -threads=3", 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Start(c.line), 0);
    EXPECT_EQ(m_Game->GetJobThreadCount(), c.want);
    m_Game.reset();
  }
}

TEST_F(GameInitTest, PriorityThatCannotBeRaisedOnlyWarns) {
  CGame::SetRaiseThreadPriority([] { return false; });
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
  EXPECT_EQ(Start("game --wd /norender"), 0);
  EXPECT_TRUE(m_Game->IsInitialized());
}

TEST_F(GameInitTest, OnlineProvidersOtherThanNullCannotStart) {
  ASSERT_EQ(Start("game --wd", "default"), 0);
  EXPECT_EQ(m_Game->GetPlatformKind(), 1);  // the expanded list names steam
  m_Game.reset();
  qe::test::FatalThrows fatal;
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_THROW(Start("game --wd", "steam"), qe::test::FatalError);
}

// The priority step runs in the middle of start-up: it sees the mode start-up reads in.
std::atomic<int> g_InitTestModeSeen{-1};

TEST_F(GameInitTest, StartupReadsSynchronouslyAndLeavesQueueAsynchronous) {
  CGame::SetRaiseThreadPriority([] {
    g_InitTestModeSeen = fs::get_main_io_queue_mode();
    return true;
  });
  ASSERT_EQ(Start("game --wd /norender"), 0);
  EXPECT_EQ(g_InitTestModeSeen.load(), fs::kIoQueueSynchronous);
  EXPECT_EQ(fs::get_main_io_queue_mode(), fs::kIoQueueAsynchronous);

  // A start-up that fails part way hands the queue back as well.
  m_Game.reset();
  g_InitTestModeSeen = -1;
  {
    qe::test::FatalThrows fatal;
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_THROW(Start("game --wd", "steam"), qe::test::FatalError);
  }
  EXPECT_EQ(fs::get_main_io_queue_mode(), fs::kIoQueueAsynchronous);
}

// "out" is a file here, so nothing can be written below it.
TEST(GameInitDeathTest, UnwritableOutFolderIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const stdfs::path dir = stdfs::temp_directory_path() / ("qe_gameinit_ro_" + std::to_string(getpid()));
  stdfs::remove_all(dir);
  stdfs::create_directories(dir);
  std::ofstream(dir / "out") << "not a folder";
  EXPECT_DEATH(
      {
        stdfs::current_path(dir);
        CGame::SetRaiseThreadPriority([] { return true; });
        CGame game(nullptr);
        std::string line = "game --wd /norender";
        Net::Services::Config config;
        game.Initialize(line.data(), 0, nullptr, nullptr, config, 0, 0, nullptr);
      },
      "FileSystem write check failed!");
  stdfs::remove_all(dir);
}

TEST(GameRendererStatus, DeclinedStartIsNoSuccess) {
  EXPECT_EQ(CGame::RendererStatusExitCode(1), 0);
  EXPECT_NE(CGame::RendererStatusExitCode(0), 0);
  EXPECT_NE(CGame::RendererStatusExitCode(-1), 0);
  qe::test::FatalThrows fatal;
  EXPECT_THROW(CGame::RendererStatusExitCode(2), qe::test::FatalError);
}

TEST_F(GameInitTest, EditorEntryAnswersTrueAfterACompletedStart) {
  win32::SetCommandLineForTest("editor /norender");
  m_Game = std::make_unique<CGame>(nullptr);
  EXPECT_TRUE(m_Game->InitializeEditor(nullptr, nullptr, nullptr));
  EXPECT_EQ(m_Game->GetRunMode(), CGame::kRunModeEditor);
  // The editor loads the localized strings right after the engine core.
  EXPECT_TRUE(AreStringzLoaded());
  RemoveStringz();
  win32::SetCommandLineForTest(nullptr);
}

TEST_F(GameInitTest, SwitchesTakeEffect) {
  ASSERT_EQ(Start("game --wd /keep_resources /no_mouse -ami -show_outpost=3 -launched_from_editor"), 0);
  EXPECT_EQ(m_Game->GetKeepResources(), 1);
  EXPECT_FALSE(m_Game->IsMouseUsed());
  EXPECT_TRUE(m_Game->IsAmi());
  EXPECT_TRUE(m_Game->IsShowOutpost());
  EXPECT_TRUE(CGame::IsLaunchedFromEditor());
  m_Game.reset();
  ASSERT_EQ(Start("game --wd -show_outpost=0"), 0);
  EXPECT_FALSE(m_Game->IsShowOutpost());
  EXPECT_FALSE(CGame::IsLaunchedFromEditor());
}

class InitTextRecorder : public IProgressIndicator {
 public:
  void SetStatusText(const char* text) override { m_Texts.emplace_back(text); }
  std::vector<std::string> m_Texts;
};

TEST_F(GameInitTest, ProgressTextsInStartOrder) {
  InitTextRecorder progress;
  m_Game = std::make_unique<CGame>(nullptr);
  std::string line = "game --wd /norender";
  Net::Services::Config config;
  ASSERT_EQ(m_Game->Initialize(line.data(), 0, nullptr, nullptr, config, 0, 0, &progress), 0);
  const std::vector<std::string> want = {"Initializing renderer...", "Loading resources...",
                                         "Initializing game logic..."};
  EXPECT_EQ(progress.m_Texts, want);
}

TEST_F(GameInitTest, SecondEngineStartKeepsWhatExists) {
  ASSERT_EQ(Start("game --wd"), 0);
  const CCountersSystem* counters = m_Game->GetCountersSystem();
  const CJobManager* jobs = CJobManager::Get();
  m_Game->InitializeEngine();
  EXPECT_EQ(m_Game->GetCountersSystem(), counters);
  EXPECT_EQ(CJobManager::Get(), jobs);
}

TEST_F(GameInitTest, OnlineCacheFolderUnderOut) {
  ASSERT_EQ(Start("game --wd"), 0);
  EXPECT_EQ(m_Game->GetOnlineCacheFolder(), "out/-EpicOnlineServicesCache");
}

TEST(GameWindow, SystemKeysAndCommands) {
  using namespace gamewindow;
  CGame game(nullptr);
  ASSERT_TRUE(game.CreateGameWindow());
  struct Case {
    const char* name;
    std::uint32_t message;
    std::uint64_t wparam;
    std::int64_t lparam;
    std::int64_t answer;
    bool defaultProcessing;
  };
  constexpr Case kCases[] = {
      {"alt_swallowed", kSysKeyDown, kVkMenu, 0, 0, false},
      {"f10_swallowed", kSysKeyDown, kVkF10, 0, 0, false},
      {"other_syskey", kSysKeyDown, 0x41, 0, 0, true},
      {"system_menu_swallowed", kSysCommand, kKeyMenu, ' ', 0, false},
      {"alt_enter_processed", kSysCommand, kKeyMenu, 13, 0, true},
      {"screen_saver_refused", kSysCommand, kScreenSave, 0, 0, false},
      {"monitor_power_refused", kSysCommand, kMonitorPower, 2, 0, false},
      {"other_command", kSysCommand, 0xF020, 0, 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const SResult r = game.HandleWindowMessage(c.message, c.wparam, c.lparam);
    EXPECT_EQ(r.m_Answer, c.answer);
    EXPECT_EQ(r.m_Default, c.defaultProcessing);
  }
}

TEST(GameWindow, TitleBarClickDoesNotActivateUntilClientClick) {
  using namespace gamewindow;
  CGame game(nullptr);
  game.CreateGameWindow();
  const std::int64_t kHitCaption = 2;
  EXPECT_TRUE(game.HandleWindowMessage(kMouseActivate, 0, kHitCaption).m_Default);
  game.HandleWindowMessage(kActivate, kClickActive, 0);
  EXPECT_FALSE(game.IsWindowActive());
  EXPECT_EQ(game.HandleWindowMessage(kMouseActivate, 0, kHitClient).m_Answer, 1);
  game.HandleWindowMessage(kActivate, kClickActive, 0);
  EXPECT_TRUE(game.IsWindowActive());
  // Alt+Enter leaves the game.
  game.HandleWindowMessage(kSysCommand, kKeyMenu, 13);
  EXPECT_FALSE(game.IsWindowActive());
  game.HandleWindowMessage(kClose, 0, 0);
  EXPECT_TRUE(game.IsWindowDestroyed());
}

TEST(GameWindow, SplashFitsKeepingAspect) {
  struct Case {
    const char* name;
    int ww, wh, pw, ph;
    gamewindow::SRect want;
  };
  const Case kCases[] = {
      {"wider_window_pillarbox", 1920, 1080, 800, 600, {240, 0, 1440, 1080}},
      {"wider_picture_letterbox", 800, 600, 1920, 1080, {0, 75, 800, 450}},
      {"same_aspect", 1600, 900, 1920, 1080, {0, 0, 1600, 900}},
      {"empty_picture", 800, 600, 0, 10, {0, 0, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const gamewindow::SRect r = gamewindow::FitSplash(c.ww, c.wh, c.pw, c.ph);
    EXPECT_EQ(r.m_X, c.want.m_X);
    EXPECT_EQ(r.m_Y, c.want.m_Y);
    EXPECT_EQ(r.m_Width, c.want.m_Width);
    EXPECT_EQ(r.m_Height, c.want.m_Height);
  }
}

}  // namespace
