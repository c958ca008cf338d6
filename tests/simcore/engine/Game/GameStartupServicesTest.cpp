#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rendercore/Renderer/CVarMgr.h"
#include "rendercore/Renderer/RendererStatus.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Animations/CMonitor.h"
#include "simcore/engine/Audio/HighLevel/AudioStartup.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GpuFx/GpuFx_Manager.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Gui/CPackageManager.h"
#include "simcore/engine/Input/RgbLed.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "simcore/engine/RendererIntegration/CViewPresets.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"
#include "simcore/engine/Resources/ClothRuntimeDataMgr.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

// Records the start-up notices the game gives its host.
class StartupHost : public IGame {
 public:
  void OnStartupNotice(EStartupNotice notice, const char* file) override {
    m_Notices.push_back(notice);
    if (file) m_Files.emplace_back(file);
  }
  const char* GetDefaultGuiFont() const override { return "MSSansSerif8"; }
  int GetDefaultGuiFontStyle() const override { return 1; }
  std::vector<EStartupNotice> m_Notices;
  std::vector<std::string> m_Files;
};

class GameStartupServicesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    m_Game.reset();
    m_Host.reset();
  }
  int Start(std::string line, const char* pendingSpeech = nullptr) {
    m_Host = std::make_unique<StartupHost>();
    m_Game = std::make_unique<CGame>(m_Host.get());
    if (pendingSpeech) m_Game->SetPendingSpeechID(pendingSpeech);
    return qe::test::StartHeadlessGame(*m_Game, std::move(line), true);
  }
  void Stop() {
    m_Game.reset();
    m_Host.reset();
  }

  qe::test::AllowThreadPriority m_Priority;
  qe::test::ScopedWorkDir m_WorkDir{"startupservices"};
  std::unique_ptr<StartupHost> m_Host;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(GameStartupServicesTest, LaterServicesStartAndStopWithTheGame) {
  ASSERT_EQ(Start("game --wd /norender /nosound /audio_async_io /audio_span_count=12"), 0);
  ASSERT_NE(g_pAudioEventSystem, nullptr);
  EXPECT_TRUE(g_pAudioEventSystem->IsNullBackEnd());
  EXPECT_TRUE(g_pAudioEventSystem->IsStarted());
  const Audio::SAudioStartupDesc desc = g_pAudioEventSystem->GetStartupDesc();
  EXPECT_EQ(desc.m_SpanCount, 12);
  EXPECT_TRUE(desc.m_AsyncIo);
  EXPECT_EQ(desc.m_BackEnd, 0);
  EXPECT_STREQ(desc.m_ApplicationName, " :: Game");

  gui::CManager* gui = gui::CManager::Get();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->GetDefaultFont(), "MSSansSerif8");
  EXPECT_EQ(gui->GetDefaultFontStyle(), 1);
  EXPECT_TRUE(gui->IsVarlistLoaded());
  EXPECT_NE(gui::CPackageManager::GetDefaultPackage(), nullptr);
  EXPECT_NE(GpuFx_Manager::Get(), nullptr);
  EXPECT_NE(cloth::ClothRuntimeDataMgr::Get(), nullptr);
  EXPECT_NE(GetInstallationManager()->GetProvider(), nullptr);
  EXPECT_EQ(CGame::GetInputManagerFlags(), 63u);
  EXPECT_TRUE(CViewPresets::Get()->IsInitialized());
  EXPECT_TRUE(CViewPresets::Get()->IsViewportRegistered(0));
  ASSERT_NE(m_Game->GetVideoSettings(), nullptr);
  EXPECT_NE(m_Game->GetVideoSettings()->GetWindow(), nullptr);
  EXPECT_EQ(res::GetIResourceLoadingRuntime(), m_Game->GetResourceLoadingRuntime());
  EXPECT_EQ(m_Game->GetResourceLoadingRuntime()->GetLoadResourcesCalls(), 1);
  EXPECT_TRUE(RgbLed::IsInitialized());
  EXPECT_TRUE(Anim::CAnimFileManager::GetInstance().IsInitialized());

  Stop();
  EXPECT_EQ(g_pAudioEventSystem, nullptr);
  EXPECT_EQ(gui::CManager::Get(), nullptr);
  EXPECT_EQ(gui::CPackageManager::GetDefaultPackage(), nullptr);
  EXPECT_EQ(GpuFx_Manager::Get(), nullptr);
  EXPECT_EQ(cloth::ClothRuntimeDataMgr::Get(), nullptr);
  EXPECT_FALSE(CViewPresets::Get()->IsInitialized());
  EXPECT_FALSE(RgbLed::IsInitialized());
  EXPECT_EQ(GetInstallationManager()->GetProvider(), nullptr);
  EXPECT_EQ(res::GetIResourceLoadingRuntime(), nullptr);
}

TEST_F(GameStartupServicesTest, HostHearsTheStartupPointsInOrder) {
  ASSERT_EQ(Start("game --wd /norender"), 0);
  using N = IGame::EStartupNotice;
  // The null renderer is no real one: no renderer-ready notice.
  const std::vector<N> want = {N::PacksToUse,       N::TelemetryBegin,      N::TelemetrySettings,
                               N::TelemetryEvents,  N::DefaultPackageReady, N::StartupDone};
  EXPECT_EQ(m_Host->m_Notices, want);
  EXPECT_EQ(m_Host->m_Files, std::vector<std::string>{"telemetry_events.scr"});
}

TEST_F(GameStartupServicesTest, EventSystemSwitchedOffOrSoundOffUsesTheNullBackEnd) {
  // Without "/nosound" the platform back end is asked first; none exists here, so the start
  // falls back to the null one.
  ASSERT_EQ(Start("game --wd /norender"), 0);
  ASSERT_NE(g_pAudioEventSystem, nullptr);
  EXPECT_TRUE(g_pAudioEventSystem->IsNullBackEnd());
  EXPECT_TRUE(g_pAudioEventSystem->IsStarted());
}

TEST_F(GameStartupServicesTest, KeepResourcesSwitchAppliesOnceResourcesLoaded) {
  const int depth = Anim::CAnimFileManager::GetInstance().GetKeepAllResourcesDepth();
  ASSERT_EQ(Start("game --wd /norender /keep_resources"), 0);
  EXPECT_EQ(m_Game->GetKeepResourcesRequest(), 1);
  EXPECT_EQ(m_Game->GetKeepResources(), 1);
  EXPECT_EQ(Anim::CAnimFileManager::GetInstance().GetKeepAllResourcesDepth(), depth + 1);
  Stop();
  // A later game starts from the manager's own state.
  EXPECT_EQ(Anim::CAnimFileManager::GetInstance().GetKeepAllResourcesDepth(), depth);
}

TEST_F(GameStartupServicesTest, VarlistAndInstallChunksAreReadWhenPresent) {
  std::ofstream("varlist.scr") << "// no variables yet\n";
  std::ofstream("InstallChunks.scr") << "Chunk(\"launch_movies\", 3, 0)\nChunk(\"speech_lang_de\", 4, 0)\n";
  ASSERT_EQ(Start("game --wd /norender -no_mouse /no_mouse"), 0);
  const std::vector<std::string> scripts = CVarMgr::GetDefaultVarSet()->GetScripts();
  EXPECT_NE(std::find(scripts.begin(), scripts.end(), "varlist.scr"), scripts.end());
  EXPECT_TRUE(GetInstallationManager()->IsBaseListLoaded());
  EXPECT_EQ(GetInstallationManager()->GetChunkCount(), 2u);
  // The null provider never reports the chunk installing, so the start-up does not wait.
  EXPECT_EQ(GetInstallationManager()->GetChunkAvailability("launch_movies"), 0);
  EXPECT_EQ(CGame::GetInputManagerFlags(), 62u);
  Stop();
  EXPECT_EQ(GetInstallationManager()->GetChunkCount(), 0u);
  CVarMgr::UnloadScripted("varlist.scr");
}

TEST(GameStartupValues, InputManagerFlagsTable) {
  EXPECT_EQ(CGame::InputManagerFlags(true), 63u);
  EXPECT_EQ(CGame::InputManagerFlags(false), 62u);
}

TEST(GameStartupValues, AudioApplicationNameIsCutTo64) {
  struct Case {
    const char* name;
    std::string game;
    bool editor;
    std::string want;
  };
  const std::string longName(70, 'x');
  const Case kCases[] = {{"game", "Demo", false, "Demo :: Game"},
                         {"editor", "Demo", true, "Demo :: Editor"},
                         {"long", longName, false, longName.substr(0, 64)},
                         {"empty", "", false, " :: Game"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CGame::AudioApplicationName(c.game.c_str(), c.editor), c.want);
  }
}

TEST(GameStartupValues, AudioSpanCountTable) {
  struct Case {
    const char* name;
    const char* line;
    int want;
    int warnings;
  };
  constexpr Case kCases[] = {{"absent", "game --wd", 0, 0},
                             {"value", "game /audio_span_count=4", 4, 0},
                             {"largest", "game /audio_span_count=65535", 65535, 0},
                             {"too_large", "game /audio_span_count=65536", 0, 1},
                             {"negative", "game /audio_span_count=-1", 0, 1},
                             {"not_a_number", "game /audio_span_count=many", 0, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog warn(core::logger::MessageSeverity::Warning, c.warnings);
    EXPECT_EQ(CGame::AudioSpanCount(c.line), c.want);
  }
}

}  // namespace

namespace {

TEST_F(GameStartupServicesTest, RendererChoiceTable) {
  struct Case {
    const char* name;
    const char* line;
    bool dx12;
    bool dx11Shaders;
  };
  constexpr Case kCases[] = {{"default", "game --wd /norender", false, true},
                             {"dx12", "game --wd /norender -dx12", true, true},
                             {"dx11_wins", "game --wd /norender /dx12 /dx11", false, true},
                             {"forced_shaders", "game --wd /norender /dx12 /force_dx12_shaders", true, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Start(c.line), 0);
    EXPECT_EQ(renderer_status::IsDx12Used(), c.dx12);
    EXPECT_EQ(renderer_status::UsesDx11ShadersOnDx12(), c.dx11Shaders);
    Stop();
  }
}

}  // namespace

namespace {

TEST_F(GameStartupServicesTest, TickRunsTheGuiFrameParticlesAndMainLevelScripts) {
  ASSERT_EQ(Start("game --wd /norender /nosound -threads=2"), 0);
  CLevel level;
  CVarSet vars;
  level.SetMainLevel(true);
  level.SetVarSet(&vars);
  m_Game->AddLevel(&level);
  const std::uint64_t guiFrames = gui::CManager::Get()->GetFrames();
  const std::uint64_t particleUpdates = GpuFx_Manager::Get()->GetUpdates();
  const std::uint64_t ticks = m_Game->GetFramesCounter();
  ASSERT_NE(Anim::CMonitor::GetInstance(false), nullptr);  // answered by the engine start-up
  const std::uint64_t monitorPre = Anim::CMonitor::GetInstance(false)->GetPreUpdates();
  const std::uint64_t monitorPost = Anim::CMonitor::GetInstance(false)->GetPostUpdates();
  const std::uint64_t animTicks = Anim::CAnimFileManager::GetInstance().GetTicks();
  for (int i = 0; i < 100000 && m_Game->GetFramesCounter() < ticks + 3; ++i) m_Game->RunFrameStep();
  m_Game->WaitForPipelineThreads();
  const std::uint64_t ran = m_Game->GetFramesCounter() - ticks;
  ASSERT_GE(ran, 3u);
  EXPECT_EQ(gui::CManager::Get()->GetFrames() - guiFrames, ran);
  EXPECT_EQ(GpuFx_Manager::Get()->GetUpdates() - particleUpdates, ran);
  EXPECT_EQ(Anim::CMonitor::GetInstance(false)->GetPreUpdates() - monitorPre, ran);
  EXPECT_EQ(Anim::CMonitor::GetInstance(false)->GetPostUpdates() - monitorPost, ran);
  EXPECT_EQ(Anim::CAnimFileManager::GetInstance().GetTicks() - animTicks, ran);
  EXPECT_EQ(vars.GetLogicScriptRuns(), ran);
  m_Game->RemoveLevel(&level);
}

}  // namespace

namespace {

TEST_F(GameStartupServicesTest, PendingSpeechWithoutInstallChunkIsDropped) {
  ASSERT_EQ(Start("game --wd /norender /nosound", "de"), 0);
  EXPECT_TRUE(m_Game->GetPendingSpeechID().empty());
}

}  // namespace

namespace {

TEST_F(GameStartupServicesTest, PendingSpeechWithKnownInstallChunkIsKeptForTheSwitch) {
  std::ofstream("InstallChunks.scr") << "Chunk(\"speech_lang_de\", 4, 0)\n";
  // Without a mount helper the switch cannot happen yet; the id stays pending for it.
  ASSERT_EQ(Start("game --wd /norender /nosound", "de"), 0);
  EXPECT_EQ(m_Game->GetPendingSpeechID(), "de");
}

}  // namespace

namespace {

TEST_F(GameStartupServicesTest, NoLightFxLeavesTheLightingOff) {
  ASSERT_EQ(Start("game --wd /norender /nosound /nolightfx"), 0);
  EXPECT_FALSE(RgbLed::IsInitialized());
  EXPECT_EQ(m_Game->InitializeEngine(), Anim::CMonitor::GetInstance(false));  // a second call keeps what exists
}

}  // namespace
