#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/engine/GameTools/ITools.h"

namespace {

ITools* g_ToolsSeen = nullptr;
IFactory* g_ToolsFactorySeen = nullptr;

class ToolsTestManager : public IScriptManager {
 public:
  void* GetCodeModule() const override { return nullptr; }
  void OnInitialize(ITools* tools, IFactory* factory, CRTTIManager* registry, bool loadForEditor) override {
    g_ToolsSeen = tools;
    g_ToolsFactorySeen = factory;
    IScriptManager::OnInitialize(tools, factory, registry, loadForEditor);
  }
};
ToolsTestManager g_ToolsTestManager;
IScriptManager* ToolsTestInit() { return &g_ToolsTestManager; }
void ToolsTestShutdown() {}

// Exits with the number of the first failed step. Runs in a child process: the teardown
// empties the class registry.
void RunToolsHandOver() {
  int step = 0;
  auto check = [&step](bool ok) {
    ++step;
    if (!ok) std::exit(step);
  };
  check(GetTools() == nullptr);
  check(CGame::InitializeGameScript(&ToolsTestInit, &ToolsTestShutdown, CGame::InitializeParams{}));
  check(g_ToolsSeen != nullptr && g_ToolsSeen == GetTools() && g_ToolsFactorySeen == g_pIFactory);
  // The module calls through the table it was handed.
  check(g_ToolsSeen->Reserved63() && g_ToolsSeen->GetSpeedUp() == 1.f);
  CGame::UninitializeGameScript();
  check(GetTools() == nullptr);
  std::exit(0);
}

TEST(ToolsDeathTest, FacadeReachesScriptModuleAndDiesFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunToolsHandOver(), ::testing::ExitedWithCode(0), "");
}

TEST(Tools, ScrambleIsInvertibleAndLeavesTailAlone) {
  ITools tools;
  const std::string samples[] = {"", "a", "Hello, world!", std::string(255, '\xff'), std::string("\0x\x80", 3)};
  for (const std::string& s : samples) {
    SCOPED_TRACE(s.size());
    const ITools::String in(s.data(), static_cast<std::uint32_t>(s.size()));
    const ITools::String scrambled = tools.ScrambleString(in);
    ASSERT_EQ(scrambled.size(), in.size());
    const ITools::String back = tools.UnscrambleString(scrambled);
    EXPECT_EQ(std::string(back.c_str(), back.size()), s);
  }
  std::string longText(300, 'q');
  const ITools::String scrambled = tools.ScrambleString(ITools::String(longText.c_str()));
  EXPECT_NE(std::string(scrambled.c_str(), 255), longText.substr(0, 255));
  EXPECT_EQ(std::string(scrambled.c_str() + 255, 45), longText.substr(255));
}

struct PlaneCase {
  const char* name;
  vec3 n, p, q;
  float want;
};

TEST(Tools, MathsOperations) {
  ITools tools;
  const PlaneCase cases[] = {{"above", {0, 1, 0}, {0, 2, 0}, {5, 7, 1}, 5.f},
                             {"below", {0, 1, 0}, {0, 2, 0}, {0, -1, 0}, -3.f},
                             {"unnormalised", {0, 0, 2}, {0, 0, 0}, {0, 0, 3}, 6.f}};
  for (const PlaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(tools.PlanePointDistance(c.n, c.p, c.q), c.want);
  }
  vec3 out{};
  const vec3 r = tools.RotateVectorAroundAxis(out, {1, 0, 0}, 1.5707963f, {0, 0, 3});
  EXPECT_NEAR(r.x, 0.f, 1e-5f);
  EXPECT_NEAR(r.y, 1.f, 1e-5f);
  EXPECT_EQ(out, r);
  const aabb box({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(tools.BoxTriangleOverlap(box, {-5, 0, 0}, {5, 0.5f, 0}, {0, 0, 5}));
  EXPECT_FALSE(tools.BoxTriangleOverlap(box, {2, 2, 2}, {3, 2, 2}, {2, 3, 2}));
  // Overlapping on every box axis; only the triangle's own plane (x + y = 2.5) separates.
  EXPECT_FALSE(tools.BoxTriangleOverlap(box, {2.5f, 0, -5}, {0, 2.5f, -5}, {1.25f, 1.25f, 5}));
  EXPECT_TRUE(tools.BoxTriangleOverlap(box, {1.5f, 0, -5}, {0, 1.5f, -5}, {0.75f, 0.75f, 5}));
}

TEST(Tools, ChecksumsAndDefaults) {
  ITools tools;
  EXPECT_EQ(tools.BufferCRC("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(tools.BufferCRC(nullptr, 4), 0u);
  EXPECT_EQ(tools.FileCRCByStream(ITools::String("/nonexistent/qe/file"), 0, 0), 0u);
  EXPECT_STREQ(tools.GetEngineVersionString().c_str(), "0");
  EXPECT_FLOAT_EQ(tools.GetGameTime(), 0.f);
  float nearPlane = 0.f, farPlane = 0.f;
  tools.GetDefaultCameraClipPlanes(&nearPlane, &farPlane);
  EXPECT_FLOAT_EQ(nearPlane, 0.1f);
  EXPECT_FLOAT_EQ(farPlane, 500.f);
  ITools::ObjectList list;
  list.push_back(nullptr);
  EXPECT_TRUE(tools.GetObjects(&list, nullptr, nullptr, false));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(tools.GetObjects(nullptr, nullptr, nullptr, false));
}

}  // namespace

namespace {

TEST(Tools, LanguagesFollowTheGame) {
  ITools tools;
  ASSERT_EQ(g_pGame, nullptr);
  EXPECT_EQ(std::string(tools.GetLanguage().c_str()), "");
  EXPECT_EQ(tools.ForceVisibilityByFactor(2.f), 0u);
  {
    CGame game(nullptr);
    ASSERT_TRUE(game.SetLocaleID("Es"));
    EXPECT_EQ(std::string(tools.GetLanguage().c_str()), "Es");
    // Without a speech id the voice-over language is the text language.
    EXPECT_EQ(std::string(tools.GetVoiceoverLanguage().c_str()), "Es");
    // The override is the stored fallback field: empty until the fallback is first read.
    EXPECT_EQ(std::string(tools.GetLanguageOverride().c_str()), "");
    const std::string fallback = CGame::GetFallbackLocaleID();
    ASSERT_FALSE(fallback.empty());
    EXPECT_EQ(std::string(tools.GetLanguageOverride().c_str()), fallback);
  }
  EXPECT_EQ(std::string(tools.GetLanguage().c_str()), "");
  EXPECT_EQ(std::string(tools.GetLanguageOverride().c_str()), "");
}

TEST(Tools, FileChecksumsOfAKnownFileAndAMissingOne) {
  const std::string path = ::testing::TempDir() + "tools_crc_check.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("123456789", f);
  std::fclose(f);
  ITools tools;
  const ITools::String name(path.c_str());
  EXPECT_EQ(tools.FileCRC(name, 0, 0), 0xCBF43926u);
  EXPECT_EQ(tools.FileCRCByStream(name, 0, 0), 0xCBF43926u);
  EXPECT_EQ(tools.FileCRC64(name, 0, 0), 0x995DC9BBDF1939FAull);
  EXPECT_EQ(tools.FileCRC64(ITools::String("/nonexistent/qe/file"), 0, 0), 0u);
  std::remove(path.c_str());
}

TEST(Tools, UnloadingAScriptNoSetHoldsFails) {
  ITools tools;
  EXPECT_FALSE(tools.UnloadScriptedVars(nullptr));
  EXPECT_FALSE(tools.UnloadScriptedVars("tools_never_loaded.scr"));
}

}  // namespace
