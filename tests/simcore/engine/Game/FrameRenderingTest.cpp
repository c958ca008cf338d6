#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "rendercore/Postprocess/CPPManager.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "simcore/engine/Game/CCountersSystem.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;

TEST(EngineCounters, ConfiguredFromScriptAndOutOfRangeIndexIgnored) {
  const stdfs::path file = stdfs::temp_directory_path() / ("qe_counters_" + std::to_string(getpid()) + ".scr");
  std::ofstream(file) << "fcntr(0, \"fps\", 30, 60)\nicntr(14, \"draws\", 1000, 2000)\nfcntr(20, \"far\", 1, 2)\n";
  CCountersSystem counters;
  ASSERT_TRUE(counters.Configure(file.c_str()));
  EXPECT_STREQ(counters.GetName(0), "fps");
  EXPECT_FLOAT_EQ(counters.GetLimit1(0), 30.f);
  EXPECT_FLOAT_EQ(counters.GetLimit2(0), 60.f);
  EXPECT_FALSE(counters.IsInteger(0));
  EXPECT_TRUE(counters.IsInteger(14));
  EXPECT_EQ(counters.FindCounter("draws"), 14u);
  EXPECT_EQ(counters.FindCounter("far"), 0xFFFFFFFFu);
  EXPECT_EQ(counters.FindCounter("Draws"), 0xFFFFFFFFu);
  EXPECT_STREQ(counters.GetName(1), "unnamed");
  EXPECT_EQ(counters.GetName(15), nullptr);
  EXPECT_FALSE(counters.Configure("no_such_counters.scr"));
  stdfs::remove(file);
}

TEST(ConsoleOverlay, LayoutTable) {
  struct Case {
    const char* name;
    int height;
    int line;
    int lines;
    int box;
  };
  constexpr Case kCases[] = {{"hd", 1080, 18, 12, 18 + 216 + 10}, {"small", 100, 18, 1, 18 + 18 + 10}, {"no_font", 1080, 0, 0, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CGame::SConsoleLayout layout = CGame::ComputeConsoleLayout(c.height, c.line);
    EXPECT_EQ(layout.m_Lines, c.lines);
    EXPECT_EQ(layout.m_BoxHeight, c.box);
  }
}

TEST(Screenshot, SinglePassIsTheCaptureUnchanged) {
  const std::vector<std::uint8_t> capture = {1, 2, 3, 250, 251, 252};
  std::vector<std::uint16_t> sums(capture.size(), 0);
  ASSERT_TRUE(CGame::AccumulateScreenshotPass(sums, capture.data(), 2, 1, 1, 1, 0, 0));
  EXPECT_EQ(CGame::ResolveScreenshot(sums, 2, 1, 1, 1), capture);
}

TEST(Screenshot, SupersampledPassesAverageIntoEnlargedImage) {
  // m = 2, k = 2: n = 4 passes per axis over a 1x1 capture, output 2x2.
  std::vector<std::uint16_t> sums(2 * 2 * 3, 0);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const std::uint8_t v = static_cast<std::uint8_t>(10 * (i / 2) + 100 * (j / 2) + (i % 2) * 4);
      const std::uint8_t capture[3] = {v, v, v};
      ASSERT_TRUE(CGame::AccumulateScreenshotPass(sums, capture, 1, 1, 2, 2, i, j));
    }
  }
  const std::vector<std::uint8_t> image = CGame::ResolveScreenshot(sums, 1, 1, 2, 2);
  ASSERT_EQ(image.size(), 12u);
  EXPECT_EQ(image[0], 2);    // (0,0): rows 0-1, columns 0-1: (0+0+4+4)/4
  EXPECT_EQ(image[3], 102);  // (1,0)
  EXPECT_EQ(image[6], 12);   // (0,1)
  EXPECT_EQ(image[9], 112);  // (1,1)
  std::vector<std::uint16_t> wrong(5, 0);
  EXPECT_FALSE(CGame::AccumulateScreenshotPass(wrong, image.data(), 1, 1, 2, 2, 0, 0));
  EXPECT_FALSE(CGame::AccumulateScreenshotPass(sums, image.data(), 1, 1, 2, 2, 4, 0));
  EXPECT_TRUE(CGame::ResolveScreenshot(wrong, 1, 1, 2, 2).empty());
}

TEST(LodMultiplier, DistancesNeverShrinkRayRangeTakesValue) {
  CGame game(nullptr);
  game.SetLodMultiplier(0.5f, true);
  EXPECT_FLOAT_EQ(game.GetLodDistancesMultiplier(), 1.f);
  EXPECT_FLOAT_EQ(game.GetRayRangeMultiplier(), 0.5f);
  EXPECT_FLOAT_EQ(CVarMgr::GetFloatVar("f_dxrt_ray_range_mult", 0.f), 0.5f);
  game.SetLodMultiplier(3.f, false);
  EXPECT_FLOAT_EQ(game.GetLodDistancesMultiplier(), 3.f);
}

class FrameRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Game = std::make_unique<CGame>(nullptr);
    CGame::SetRaiseThreadPriority([] { return true; });
    std::string line = "game --wd /norender -threads=2";
    Net::Services::Config config;
    ASSERT_EQ(m_Game->Initialize(line.data(), 0, nullptr, nullptr, config, 0, 0, nullptr), 0);
    m_Game->WaitForPipelineThreads();
  }
  void TearDown() override {
    m_Game.reset();
    CGame::SetRaiseThreadPriority(nullptr);
  }
  qe::test::ScopedWorkDir m_WorkDir{"framerender"};
  std::unique_ptr<CGame> m_Game;
};

TEST_F(FrameRenderingTest, NullRendererFrameRunsOverlayAndBackgroundScript) {
  // A step while the logic is still in flight renders nothing, so step until four rendered.
  for (int i = 0; i < 10000 && m_Game->GetRenderCounter() < 4; ++i) m_Game->RunFrameStep();
  m_Game->WaitForPipelineThreads();
  EXPECT_EQ(m_Game->GetRenderCounter(), 4u);
  EXPECT_EQ(m_Game->GetOverlayPasses(), 4u);
  ASSERT_NE(g_pPostProcess, nullptr);
  EXPECT_STREQ(g_pPostProcess->GetScript(0), "backgroundRendering");
  EXPECT_EQ(g_pPostProcess->GetCommitCount(0), 4);
  ASSERT_NE(m_Game->GetCountersSystem(), nullptr);
  EXPECT_FLOAT_EQ(m_Game->GetCountersSystem()->GetValue(0), 4.f);
}

TEST_F(FrameRenderingTest, DebugBoxesLastOneFrame) {
  ASSERT_NE(g_pRenderer, nullptr);
  g_pRenderer->DebugDrawBox(extents(), vec4(1.f, 0.f, 0.f, 1.f), false);
  ASSERT_EQ(g_pRenderer->GetDebugBoxes().size(), 1u);
  m_Game->RenderGame();
  EXPECT_TRUE(g_pRenderer->GetDebugBoxes().empty());
  m_Game->SetGameRenderingEnabled(false);
  g_pRenderer->DebugDrawBox(extents(), vec4(1.f, 0.f, 0.f, 1.f), false);
  m_Game->RenderGame();
  EXPECT_TRUE(g_pRenderer->GetDebugBoxes().empty());
}

TEST_F(FrameRenderingTest, RenderGameDrawsWithoutALogicStep) {
  const std::uint64_t logic = m_Game->GetLogicFramesStarted();
  m_Game->RenderGame();
  EXPECT_EQ(m_Game->GetRenderCounter(), 1u);
  EXPECT_EQ(m_Game->GetOverlayPasses(), 1u);
  EXPECT_EQ(m_Game->GetLogicFramesStarted(), logic);
  EXPECT_EQ(gui::CManager::Get()->GetPreRenders(), 1u);
}

TEST_F(FrameRenderingTest, DisabledGameRenderingStillSetsUpTheViewport) {
  m_Game->SetGameRenderingEnabled(false);
  const std::uint64_t updates = m_Game->GetResourceLoadingRuntime()->GetUpdates();
  for (int i = 0; i < 10000 && m_Game->GetRenderCounter() < 1; ++i) m_Game->RunFrameStep();
  m_Game->WaitForPipelineThreads();
  EXPECT_EQ(m_Game->GetRenderCounter(), 1u);
  EXPECT_EQ(m_Game->GetOverlayPasses(), 0u);
  EXPECT_EQ(m_Game->GetResourceLoadingRuntime()->GetUpdates(), updates);  // not by this path
  EXPECT_EQ(g_pPostProcess->GetCommitCount(0), 1);
}

}  // namespace

namespace {

// Counts the background frames the game announces.
class BackgroundHost : public IGame {
 public:
  void OnBackgroundFrame() override { ++m_Frames; }
  int m_Frames = 0;
};

class BackgroundFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Game = std::make_unique<CGame>(&m_Host);
    CGame::SetRaiseThreadPriority([] { return true; });
    std::string line = "game --wd /norender /nosound -threads=2";
    Net::Services::Config config;
    ASSERT_EQ(m_Game->Initialize(line.data(), 0, nullptr, nullptr, config, 0, 0, nullptr), 0);
    m_Game->WaitForPipelineThreads();
  }
  void TearDown() override {
    m_Game->SetBackgroundRendering(false, nullptr, nullptr, false, false, 0);
    m_Game.reset();
    CGame::SetRaiseThreadPriority(nullptr);
  }
  qe::test::ScopedWorkDir m_WorkDir{"backgroundframe"};
  BackgroundHost m_Host;
  std::unique_ptr<CGame> m_Game;
};

TEST_F(BackgroundFrameTest, DrawsBothLevelsWithTheMainLevelsVariableSet) {
  CLevel main;
  CLevel second;
  CVarSet mainVars;
  main.SetMainLevel(true);
  main.SetVarSet(&mainVars);
  main.SetPostProcess(true, "loading_screen");
  m_Game->SetBackgroundRendering(true, &main, &second, true, false, 1);
  const std::uint64_t guiFrames = gui::CManager::Get()->GetBackgroundFrames();
  const std::uint64_t updates = m_Game->GetResourceLoadingRuntime()->GetUpdates();
  m_Game->RenderBackgroundFrame();

  EXPECT_EQ(m_Host.m_Frames, 1);
  EXPECT_EQ(m_Game->GetBackgroundFramesRendered(), 1u);
  EXPECT_EQ(mainVars.GetFrameScriptRuns(), 1u);
  EXPECT_EQ(main.GetPreUpdates(), 1u);    // its update flag is set
  EXPECT_EQ(second.GetPreUpdates(), 0u);  // its update flag is clear
  for (CLevel* level : {&main, &second}) {
    EXPECT_EQ(level->GetBackgroundFrames(), 1u);
    EXPECT_FALSE(level->IsInBackgroundFrame());
    EXPECT_EQ(level->GetRendersIntoRecord(), 1u);
  }
  EXPECT_STREQ(g_pPostProcess->GetScript(0), "loading_screen");
  EXPECT_EQ(gui::CManager::Get()->GetBackgroundFrames(), guiFrames + 1);
  EXPECT_EQ(m_Game->GetResourceLoadingRuntime()->GetUpdates(), updates + 1);
}

TEST_F(BackgroundFrameTest, BlockedFrameStillNotifiesTheLevels) {
  CLevel first;
  CLevel second;
  m_Game->SetBackgroundRendering(true, &first, &second, true, true, 1);
  m_Game->SetBackgroundRenderBlocked(true);
  m_Game->RenderBackgroundFrame();
  EXPECT_EQ(m_Host.m_Frames, 0);
  EXPECT_EQ(m_Game->GetBackgroundFramesRendered(), 0u);
  for (CLevel* level : {&first, &second}) {
    EXPECT_EQ(level->GetBackgroundFrames(), 1u);
    EXPECT_EQ(level->GetPreUpdates(), 0u);
    EXPECT_EQ(level->GetRendersIntoRecord(), 0u);
  }
}

TEST_F(BackgroundFrameTest, PostProcessScriptChoiceTable) {
  struct Case {
    const char* name;
    bool mark;
    const char* script;
    const char* forced;
    const char* want;
  };
  constexpr Case kCases[] = {{"no_mark", false, "level_pp", "", "backgroundRendering"},
                             {"own_script", true, "level_pp", "", "level_pp"},
                             {"empty_script", true, "", "", "backgroundRendering"},
                             {"forced_wins", true, "level_pp", "console_pp", "console_pp"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CLevel level;
    level.SetPostProcess(c.mark, c.script);
    g_pPostProcess->SetForcedScript(0, c.forced);
    m_Game->AddLevel(&level);
    m_Game->RenderGame();
    EXPECT_STREQ(g_pPostProcess->GetScript(0), c.want);
    m_Game->RemoveLevel(&level);
  }
  g_pPostProcess->SetForcedScript(0, "");
}

}  // namespace
